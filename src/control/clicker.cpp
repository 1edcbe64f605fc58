/*
 * Lists the event nodes of an input folder through libevdev and takes one device for the timer by
 * opening and exclusively grabbing each of its nodes. Take releases any device held before,
 * watches the folder and calls TryOpen; each change in the folder refills the retry count and
 * tries again, so a device plugged in later is taken. Each held node has a socket notifier that
 * calls ReadEvents, which reads the node until it is empty and then emits the codes and commands
 * it collected. The Held destructor ungrabs and closes its node, so clearing or erasing from held_
 * is how a node is let go.
 */
#include "control/clicker.h"

#include <fcntl.h>
#include <libevdev/libevdev.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>

using namespace Qt::StringLiterals;

namespace {

// A folder change allows this many further attempts, each kRetryMs after the last, so 5 × 400 ms
// gives the new node about 2 s to become readable.
constexpr int kRetries = 5;
constexpr int kRetryMs = 400;

struct Opened {
  int fd = -1;
  libevdev* device = nullptr;
  int error = 0;
};

// The node is opened nonblocking, so reading it ends with -EAGAIN instead of waiting. On failure
// fd is -1, device is null and error holds a positive errno; libevdev returns negative codes,
// hence -rc, and the fd is closed when only libevdev failed.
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

// Resets `o` afterwards, so a second call does nothing.
void CloseDevice(Opened& o) {
  if (o.device) libevdev_free(o.device);
  if (o.fd >= 0) ::close(o.fd);
  o = {};
}

QString Text(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

// The nodes with keys in `folder`, as evdev describes them.
struct Scan {
  std::vector<InputNode> nodes;
  bool any = false;     // any event node at all
  bool denied = false;  // some could not be read for want of permission
};

// Paths are sorted with NodeOrder before any is opened, and each node is open only long enough to
// read its description. A node that cannot be opened still counts for `any`, and counts for
// `denied` only on EACCES or EPERM.
Scan ScanNodes(const QString& folder) {
  Scan scan;
  QStringList paths;
  for (const QString& entry : QDir(folder).entryList({u"event*"_s}, QDir::System | QDir::Files))
    paths << QDir(folder).filePath(entry);
  std::sort(paths.begin(), paths.end(), input_devices::NodeOrder);
  for (const QString& path : paths) {
    scan.any = true;
    Opened o = OpenDevice(path);
    if (!o.device) {
      scan.denied = scan.denied || o.error == EACCES || o.error == EPERM;
      continue;
    }
    if (libevdev_has_event_type(o.device, EV_KEY))
      scan.nodes.push_back({path, Text(libevdev_get_name(o.device)), libevdev_get_id_vendor(o.device),
                            libevdev_get_id_product(o.device), Text(libevdev_get_phys(o.device)),
                            Text(libevdev_get_uniq(o.device))});
    CloseDevice(o);
  }
  return scan;
}

}  // namespace

// One node of the taken device, grabbed.
struct Clicker::Held {
  QString path;
  Opened opened;
  QSocketNotifier* notifier;  // the clicker's child: it may go while it signals

  // The notifier is disabled before deleteLater so it signals no more for a descriptor about to be
  // closed; the grab is released before the close.
  ~Held() {
    notifier->setEnabled(false);
    notifier->deleteLater();
    libevdev_grab(opened.device, LIBEVDEV_UNGRAB);
    CloseDevice(opened);
  }
};

// When some device was found the problem stays empty. Otherwise the message says there is no event
// node at all, then that some were denied, and only then that none has keys.
Clicker::Listing Clicker::ListDevices(const QString& folder) {
  const Scan scan = ScanNodes(folder);
  Listing listing{input_devices::Group(scan.nodes), {}};
  if (!listing.devices.empty()) return listing;
  if (!scan.any)
    listing.problem =
        QCoreApplication::translate("Clicker", "此计算机上没有输入设备（%1 中没有 event 设备）。").arg(folder);
  else if (scan.denied)
    listing.problem = QCoreApplication::translate("Clicker",
                                                  "没有权限读取输入设备：需要把用户加入 input 组（sudo adduser %1 "
                                                  "input），然后重新登录。本程序的安装包不更改任何权限。")
                          .arg(qEnvironmentVariable("USER", QCoreApplication::translate("Clicker", "<用户名>")));
  else
    listing.problem = QCoreApplication::translate("Clicker", "没有带按键的输入设备。");
  return listing;
}

// Only names beginning with "KEY_" or "BTN_" (case-sensitive, after trimming) are looked up;
// anything else gives -1 even when libevdev knows the name.
int Clicker::KeyCode(const QString& name) {
  const QByteArray latin = name.trimmed().toLatin1();
  if (!latin.startsWith("KEY_") && !latin.startsWith("BTN_")) return -1;
  return libevdev_event_code_from_name(EV_KEY, latin.constData());
}

// A code libevdev has no name for comes back as "KEY_" followed by its number.
QString Clicker::KeyName(int code) {
  const char* name = libevdev_event_code_get_name(EV_KEY, static_cast<unsigned>(code));
  return name ? QString::fromLatin1(name) : u"KEY_%1"_s.arg(code);
}

// The retry timer is single-shot: TryOpen starts it again after each attempt while retries remain.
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

// Release comes first, so the previous device is ungrabbed and its watch removed. Retries start at
// 0, so this first attempt is repeated only after a change in the folder.
void Clicker::Take(const QString& id, std::map<int, QString> keys) {
  Release();
  id_ = id;
  keys_ = std::move(keys);
  retries_ = 0;
  if (!watcher_.addPath(folder_))
    SetStatus(QCoreApplication::translate("Clicker", "无法监视 %1：设备拔出后不会自动重新接管。").arg(folder_));
  TryOpen();
}

// Clearing id_ makes a retry that is still pending return at once.
void Clicker::Release() {
  Close();
  id_.clear();
  retry_.stop();
  if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
  SetStatus({});
}

void Clicker::Close() { held_.clear(); }

void Clicker::SetStatus(const QString& status) {
  if (status == status_) return;
  status_ = status;
  emit StatusChanged();
}

QString Clicker::TakenStatus() const {
  QStringList files;
  for (const auto& node : held_) files << QFileInfo(node->path).fileName();
  return QCoreApplication::translate("Clicker", "已接管“%1”（%2）：它的按键只控制计时器。")
      .arg(input_devices::NameOf(id_), files.join(u"、"_s));
}

// Nodes already held are skipped, so after a replug only the new nodes are opened. If any grab
// fails, every node is dropped and retries stop, so the device is held whole or not at all. The
// status then says it is held, that several devices fit, that permission was denied, or that it
// was not found, in that order.
void Clicker::TryOpen() {
  if (id_.isEmpty()) return;
  const QString name = input_devices::NameOf(id_);
  const Scan scan = ScanNodes(folder_);
  const std::vector<InputDevice> devices = input_devices::Group(scan.nodes);
  const input_devices::Choice choice = input_devices::Choose(id_, devices);
  // Every node of the device: a node that appears later (plugged back) joins the rest.
  for (const QString& path : choice.device ? choice.device->paths : QStringList()) {
    if (std::any_of(held_.begin(), held_.end(), [&](const auto& node) { return node->path == path; })) continue;
    Opened o = OpenDevice(path);
    // A node that cannot be opened is skipped; a later retry may open it.
    if (!o.device) continue;
    if (libevdev_grab(o.device, LIBEVDEV_GRAB) < 0) {
      CloseDevice(o);
      Close();
      retry_.stop();
      return SetStatus(QCoreApplication::translate("Clicker", "“%1”已被另一个程序独占，没有接管。").arg(name));
    }
    auto* notifier = new QSocketNotifier(o.fd, QSocketNotifier::Read, this);
    held_.push_back(std::unique_ptr<Held>(new Held{path, o, notifier}));
    // The lambda keeps a raw pointer to the Held, which stays valid while the Held is in held_;
    // its destructor disables this notifier first.
    connect(notifier, &QSocketNotifier::activated, this, [this, node = held_.back().get()] { ReadEvents(*node); });
  }
  // A node not readable yet may be one of the device's, whose group udev has yet to set.
  if ((!Holding() || scan.denied) && retries_ > 0) {
    --retries_;
    retry_.start();
  }
  if (Holding()) return SetStatus(TakenStatus());
  if (choice.fitting > 1)
    return SetStatus(QCoreApplication::translate(
                         "Clicker", "有 %1 个设备都是“%2”，无法确定接管哪一个：请在“快捷键…”中重新选择设备。")
                         .arg(choice.fitting)
                         .arg(name));
  SetStatus(scan.denied
                ? QCoreApplication::translate("Clicker", "没有权限读取输入设备，找不到“%1”：需要把用户加入 input 组。")
                      .arg(name)
                : QCoreApplication::translate("Clicker", "没有找到“%1”：插入后会自动接管。").arg(name));
}

// The node is read until -EAGAIN, and the signals go out only after the loop, so their slots never
// run while the device is still being read.
void Clicker::ReadEvents(Held& node) {
  std::vector<QString> commands;
  std::vector<int> codes;
  input_event event;
  unsigned flags = LIBEVDEV_READ_FLAG_NORMAL;
  for (;;) {
    const int rc = libevdev_next_event(node.opened.device, flags, &event);
    if (rc == LIBEVDEV_READ_STATUS_SYNC) {
      // Events were dropped: catch up on the state, run nothing from it.
      flags = LIBEVDEV_READ_FLAG_SYNC;
      continue;
    }
    // Once catching up on the dropped events is done, normal reading resumes for the events still
    // queued.
    if (rc == -EAGAIN && flags == LIBEVDEV_READ_FLAG_SYNC) {
      flags = LIBEVDEV_READ_FLAG_NORMAL;
      continue;
    }
    if (rc != LIBEVDEV_READ_STATUS_SUCCESS) {
      if (rc != -EAGAIN) {
        // Unplugged: let go and wait for it to come back.
        std::erase_if(held_, [&](const auto& held) { return held.get() == &node; });
        SetStatus(Holding() ? TakenStatus()
                            : QCoreApplication::translate("Clicker", "“%1”已拔出：插入后会自动接管。")
                                  .arg(input_devices::NameOf(id_)));
      }
      break;
    }
    if (event.type != EV_KEY || event.value != 1) continue;  // presses only, not repeats or releases
    // The code of every press is reported, bound or not; only the codes bound in keys_ add a
    // command.
    codes.push_back(event.code);
    const auto found = keys_.find(event.code);
    if (found != keys_.end()) commands.push_back(found->second);
  }
  // All codes are emitted first and then all commands, each in the order the keys arrived.
  for (int code : codes) emit KeyPressed(code);
  for (const QString& command : commands) emit Pressed(command);
}
