#include "control/clicker.h"

#include <fcntl.h>
#include <libevdev/libevdev.h>
#include <unistd.h>

#include <QDir>
#include <cerrno>

using namespace Qt::StringLiterals;

namespace {

constexpr int kRetries = 5;
constexpr int kRetryMs = 400;

struct Opened {
  int fd = -1;
  libevdev* device = nullptr;
  int error = 0;
};

Opened OpenDevice(const QString& path) {
  Opened o;
  o.fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (o.fd < 0) {
    o.error = errno;
    return o;
  }
  const int rc = libevdev_new_from_fd(o.fd, &o.device);
  if (rc < 0) {
    o.error = -rc;
    o.device = nullptr;
    ::close(o.fd);
    o.fd = -1;
  }
  return o;
}

void CloseDevice(Opened& o) {
  if (o.device) libevdev_free(o.device);
  if (o.fd >= 0) ::close(o.fd);
  o = {};
}

QStringList EventNodes(const QString& folder) {
  QStringList nodes;
  for (const QString& entry : QDir(folder).entryList({u"event*"_s}, QDir::System | QDir::Files, QDir::Name))
    nodes << QDir(folder).filePath(entry);
  return nodes;
}

}  // namespace

Clicker::Listing Clicker::ListDevices(const QString& folder) {
  Listing listing;
  const QStringList nodes = EventNodes(folder);
  bool denied = false;
  for (const QString& path : nodes) {
    Opened o = OpenDevice(path);
    if (!o.device) {
      denied = denied || o.error == EACCES || o.error == EPERM;
      continue;
    }
    if (libevdev_has_event_type(o.device, EV_KEY))
      listing.devices.push_back({QString::fromUtf8(libevdev_get_name(o.device)), path});
    CloseDevice(o);
  }
  if (!listing.devices.empty()) return listing;
  if (nodes.isEmpty())
    listing.problem = u"此计算机上没有输入设备（%1 中没有 event 设备）。"_s.arg(folder);
  else if (denied)
    listing.problem =
        u"没有权限读取输入设备：需要把用户加入 input 组（sudo adduser %1 input），然后重新登录。本程序的安装包不更改任何权限。"_s
            .arg(qEnvironmentVariable("USER", u"<用户名>"_s));
  else
    listing.problem = u"没有带按键的输入设备。"_s;
  return listing;
}

int Clicker::KeyCode(const QString& name) {
  const QByteArray latin = name.trimmed().toLatin1();
  if (!latin.startsWith("KEY_") && !latin.startsWith("BTN_")) return -1;
  return libevdev_event_code_from_name(EV_KEY, latin.constData());
}

QString Clicker::KeyName(int code) {
  const char* name = libevdev_event_code_get_name(EV_KEY, static_cast<unsigned>(code));
  return name ? QString::fromLatin1(name) : u"KEY_%1"_s.arg(code);
}

Clicker::Clicker(QString folder) : folder_(std::move(folder)) {
  retry_.setSingleShot(true);
  retry_.setInterval(kRetryMs);
  connect(&retry_, &QTimer::timeout, this, &Clicker::TryOpen);
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] {
    retries_ = kRetries;
    TryOpen();
  });
}

Clicker::~Clicker() { Close(); }

void Clicker::Take(const QString& name, std::map<int, QString> keys) {
  Release();
  name_ = name;
  keys_ = std::move(keys);
  retries_ = 0;
  if (!watcher_.addPath(folder_)) SetStatus(u"无法监视 %1：设备拔出后不会自动重新接管。"_s.arg(folder_));
  TryOpen();
}

void Clicker::Release() {
  Close();
  name_.clear();
  retry_.stop();
  if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
  SetStatus({});
}

void Clicker::Close() {
  notifier_.reset();
  if (device_) {
    libevdev_grab(device_, LIBEVDEV_UNGRAB);
    libevdev_free(device_);
    device_ = nullptr;
  }
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void Clicker::SetStatus(const QString& status) {
  if (status == status_) return;
  status_ = status;
  emit StatusChanged();
}

void Clicker::TryOpen() {
  if (device_ || name_.isEmpty()) return;
  bool denied = false;
  for (const QString& path : EventNodes(folder_)) {
    Opened o = OpenDevice(path);
    if (!o.device) {
      denied = denied || o.error == EACCES || o.error == EPERM;
      continue;
    }
    if (QString::fromUtf8(libevdev_get_name(o.device)) != name_) {
      CloseDevice(o);
      continue;
    }
    if (libevdev_grab(o.device, LIBEVDEV_GRAB) < 0) {
      CloseDevice(o);
      return SetStatus(u"“%1”已被另一个程序独占，没有接管。"_s.arg(name_));
    }
    device_ = o.device;
    fd_ = o.fd;
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &Clicker::ReadEvents);
    retry_.stop();
    return SetStatus(u"已接管“%1”：它的按键只控制计时器。"_s.arg(name_));
  }
  if (retries_ > 0) {
    --retries_;
    retry_.start();
  }
  SetStatus(denied ? u"没有权限读取输入设备，找不到“%1”：需要把用户加入 input 组。"_s.arg(name_)
                   : u"没有找到“%1”：插入后会自动接管。"_s.arg(name_));
}

void Clicker::ReadEvents() {
  std::vector<QString> commands;
  std::vector<int> codes;
  input_event event;
  unsigned flags = LIBEVDEV_READ_FLAG_NORMAL;
  for (;;) {
    const int rc = libevdev_next_event(device_, flags, &event);
    if (rc == LIBEVDEV_READ_STATUS_SYNC) {
      // Events were dropped: catch up on the state, run nothing from it.
      flags = LIBEVDEV_READ_FLAG_SYNC;
      continue;
    }
    if (rc == -EAGAIN && flags == LIBEVDEV_READ_FLAG_SYNC) {
      flags = LIBEVDEV_READ_FLAG_NORMAL;
      continue;
    }
    if (rc != LIBEVDEV_READ_STATUS_SUCCESS) {
      if (rc != -EAGAIN) {
        // Unplugged: let go and wait for it to come back.
        Close();
        SetStatus(u"“%1”已拔出：插入后会自动接管。"_s.arg(name_));
      }
      break;
    }
    if (event.type != EV_KEY || event.value != 1) continue;  // presses only, not repeats or releases
    codes.push_back(event.code);
    const auto found = keys_.find(event.code);
    if (found != keys_.end()) commands.push_back(found->second);
  }
  for (int code : codes) emit KeyPressed(code);
  for (const QString& command : commands) emit Pressed(command);
}
