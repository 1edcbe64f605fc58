/*
 * Gives read-outs a value interface through an accessibility factory that Install registers once.
 * The factory answers only for TdxfTimer objects, and ShowPhase changes the name that screen
 * readers announce.
 */
#include "ui/readout_accessible.h"

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QCoreApplication>

#include "timing/dxf_timer.h"

using namespace Qt::StringLiterals;

namespace {

class ReadoutInterface : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit ReadoutInterface(TdxfTimer* readout) : QAccessibleWidget(readout, QAccessible::StaticText) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Readout().ShownText();
    return QAccessibleWidget::text(t);
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  // The seconds as the read-out counts them: left when it counts down.
  QVariant currentValue() const override {
    const TdxfTimer& r = Readout();
    const int elapsed = r.ElapsedAsTime().Total();
    // When counting back, the value is what remains, floored at zero: an end of 300 with 320
    // elapsed gives 0.
    return r.IncrementStyle() == isBack ? std::max(0, r.EndTotal() - elapsed) : elapsed;
  }
  void setCurrentValue(const QVariant&) override {}  // only the turn sets it
  QVariant maximumValue() const override { return std::max(Readout().EndTotal(), 0); }
  QVariant minimumValue() const override { return 0; }
  QVariant minimumStepSize() const override { return 1; }

 private:
  const TdxfTimer& Readout() const { return *static_cast<const TdxfTimer*>(object()); }
};

QAccessibleInterface* Factory(const QString& key, QObject* object) {
  // The key is the class name Qt asks about, and the cast confirms the object really is a
  // read-out.
  if (key == u"TdxfTimer"_s && object && object->isWidgetType())
    if (auto* readout = qobject_cast<TdxfTimer*>(object)) return new ReadoutInterface(readout);
  return nullptr;
}

}  // namespace

namespace readout_accessible {

void Install() {
  // A function-local static runs its initialiser once, so repeated calls register the factory only
  // once.
  static const bool installed = [] {
    QAccessible::installFactory(Factory);
    return true;
  }();
  (void)installed;
}

void ShowPhase(TdxfTimer& readout, const QString& name, const QString& phase) {
  const QString said =
      phase.isEmpty() ? name : QCoreApplication::translate("readout_accessible", "%1：%2").arg(name, phase);
  // Unchanged text returns early, so calls made on every tick announce nothing.
  if (readout.accessibleName() == said) return;
  // Qt announces the change of name.
  readout.setAccessibleName(said);
  // Without a phase, the description falls back to the tooltip.
  readout.setAccessibleDescription(phase.isEmpty() ? readout.toolTip() : phase);
}

}  // namespace readout_accessible
