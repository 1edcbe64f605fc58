#pragma once

#include <QDialog>
#include <QImage>

// The about box: the product title and the maker's contact lines.
class TFabout : public QDialog {
  Q_OBJECT

 public:
  static const QString kTitle;

  TFabout();

  // The picture on the left: a narrow banner with a clock and the product
  // name, drawn here rather than shipped.
  static QImage DrawBanner(int width, int height);

  void cxButton1Click();

 protected:
  void showEvent(QShowEvent* event) override;
};
