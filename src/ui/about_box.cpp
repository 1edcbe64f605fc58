#include "ui/about_box.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QtMath>

#include "designer/alignment.h"
#include "desktop/frame_placement.h"
#include "ui/office_look.h"

using namespace Qt::StringLiterals;

// Stored as source text; QT_TRANSLATE_NOOP only marks it for extraction, and the constructor
// translates it.
const QString TFabout::kTitle = QString::fromUtf8(QT_TRANSLATE_NOOP("TFabout", "岚拓计时软件 V1.3"));

namespace {

constexpr const char* kCopyrightLines[] = {
    QT_TRANSLATE_NOOP("TFabout", "设计:岚拓工作室"),
    QT_TRANSLATE_NOOP("TFabout", "电话:(010) 6275 3100"),
    QT_TRANSLATE_NOOP("TFabout", "邮箱:support@lantuo.example"),
    QT_TRANSLATE_NOOP("TFabout", "网站:www.lantuo.example"),
    QT_TRANSLATE_NOOP("TFabout", "日期:2026年12月13日"),
    QT_TRANSLATE_NOOP("TFabout", "© 2026 岚拓工作室 保留所有权利"),
};
constexpr int kLineTops[] = {23, 41, 59, 77, 95, 119};

}  // namespace

TFabout::TFabout() {
  office_look::MakeFixedDialog(this, u"Fabout"_s, tr("关于"), {329, 217}, u"宋体"_s, 9);
  setModal(true);

  auto* background = new office_look::Background(u"dxDockPanel1"_s, this);
  alignment::SetAlign(background, alClient);

  auto* image = new QLabel(background);
  image->setObjectName(u"Image1"_s);
  // The label's size matches the size the banner is drawn at.
  image->setGeometry(8, 6, 52, 200);
  image->setPixmap(QPixmap::fromImage(DrawBanner(52, 200)));

  auto* title = new QLabel(tr(qUtf8Printable(kTitle)), background);
  title->setObjectName(u"Label5"_s);
  QFont titleFont(u"宋体"_s);
  titleFont.setPixelSize(15);
  titleFont.setBold(true);
  title->setFont(titleFont);
  title->move(80, 14);
  title->adjustSize();

  auto* box = new office_look::GroupBox(tr("版权信息"), background);
  box->setObjectName(u"FlatGroupBox1"_s);
  box->setGeometry(80, 35, 241, 142);
  // The bound 6 is the length of both kCopyrightLines and kLineTops.
  for (int i = 0; i < 6; ++i) {
    auto* line = new QLabel(tr(kCopyrightLines[i]), box);
    line->setObjectName(u"CopyrightLine%1"_s.arg(i + 1));
    line->move(32, kLineTops[i]);
    line->adjustSize();
  }

  auto* close = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), tr("关闭(&C)"), background);
  close->setObjectName(u"cxButton1"_s);
  close->setGeometry(246, 184, 75, 25);
  close->setIconSize({16, 16});
  connect(close, &QPushButton::clicked, this, &TFabout::cxButton1Click);
}

void TFabout::cxButton1Click() { close(); }

void TFabout::showEvent(QShowEvent* event) {
  // Centred on the screen each time it is shown.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    frame_placement::Place(*this, frame_placement::CentredIn(screen->geometry()));
  QDialog::showEvent(event);
}

QImage TFabout::DrawBanner(int width, int height) {
  // Opaque RGB32; the gradient fills every pixel before anything is drawn over it.
  QImage image(width, height, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, height);
  sky.setColorAt(0, QColor(0x1F, 0x4E, 0x9A));
  sky.setColorAt(1, QColor(0x7F, 0xB2, 0xF0));
  p.fillRect(image.rect(), sky);

  // A small clock face near the top, showing ten past ten.
  const QPointF centre(width / 2.0, width / 2.0 + 4);
  // For width 52: the centre is (26, 30) and r is 20, so the face spans y 10 to 50, above the
  // text.
  const qreal r = width / 2.0 - 6;
  p.setPen(QPen(Qt::white, 2));
  p.setBrush(QColor(255, 255, 255, 40));
  p.drawEllipse(centre, r, r);
  // Angles run clockwise from twelve o'clock because x uses sin and y uses -cos; the twelve dots
  // sit 30 degrees apart, 3 px inside the rim.
  for (int i = 0; i < 12; ++i) {
    const qreal a = qDegreesToRadians(i * 30.0);
    p.drawPoint(centre + QPointF(qSin(a), -qCos(a)) * (r - 3));
  }
  auto hand = [&](qreal degrees, qreal length, qreal widthPx) {
    const qreal a = qDegreesToRadians(degrees);
    p.setPen(QPen(Qt::white, widthPx, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre, centre + QPointF(qSin(a), -qCos(a)) * length);
  };
  // The short hand at 305 degrees and the longer hand at 60 degrees follow the same angle
  // convention.
  hand(305, r * 0.55, 3);
  hand(60, r * 0.8, 2);

  // The product name, top to bottom.
  QFont font(u"楷体_GB2312"_s);
  font.setPixelSize(22);
  font.setBold(true);
  p.setFont(font);
  p.setPen(Qt::white);
  const QString name = u"岚拓计时"_s;
  // Text starts at width+14 (66 for width 52). Each character gets a 28 px box and advances 30 px,
  // so four rows end at 186, inside the 200 px height; a fifth would not fit.
  int y = width + 14;
  for (QChar c : name) {
    p.drawText(QRect(0, y, width, 28), Qt::AlignCenter, QString(c));
    y += 30;
  }
  return image;
}
