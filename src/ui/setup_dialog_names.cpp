/*
 * Gives screen readers a name and a description for the setup dialog's fields from one table keyed
 * by object name. NameControls walks the table, looks up each entry's widget among the dialog's
 * children by that name, and sets the translated texts on it. This works only once the controls
 * exist and carry those names; an entry with no matching child is skipped.
 */
#include <QWidget>

#include "ui/setup_dialog.h"

using namespace Qt::StringLiterals;

namespace {

// What a screen reader says of each field, where the field has no caption of
// its own or its caption says too little: by the field's name, its name and
// what it sets.
struct Said {
  // Matched against objectName(), so it must equal the control's name exactly; a misspelt entry is
  // skipped without notice.
  const char16_t* field;
  const char* name;  // none: the field's caption or label
  const char* description;
};
// The texts are marked with QT_TRANSLATE_NOOP under the context TFsetup, so lupdate collects them
// while they stay untranslated here. tr() in NameControls translates them at run time and finds
// them only because that context matches the class. The FlatButton2 to FlatButton4 rows reach
// buttons that this code knows only by object name.
constexpr Said kSaid[] = {
    {u"bzh", QT_TRANSLATE_NOOP("TFsetup", "标准时间（时）"), QT_TRANSLATE_NOOP("TFsetup", "每轮的标准时间：小时")},
    {u"bzm", QT_TRANSLATE_NOOP("TFsetup", "标准时间（分）"), QT_TRANSLATE_NOOP("TFsetup", "每轮的标准时间：分钟")},
    {u"bzs", QT_TRANSLATE_NOOP("TFsetup", "标准时间（秒）"), QT_TRANSLATE_NOOP("TFsetup", "每轮的标准时间：秒")},
    {u"bjh", QT_TRANSLATE_NOOP("TFsetup", "报警时间（时）"),
     QT_TRANSLATE_NOOP("TFsetup", "离结束还有多少时间时报警：小时")},
    {u"bjm", QT_TRANSLATE_NOOP("TFsetup", "报警时间（分）"),
     QT_TRANSLATE_NOOP("TFsetup", "离结束还有多少时间时报警：分钟")},
    {u"bjs", QT_TRANSLATE_NOOP("TFsetup", "报警时间（秒）"),
     QT_TRANSLATE_NOOP("TFsetup", "离结束还有多少时间时报警：秒")},
    {u"FlatRadioButton5", nullptr, QT_TRANSLATE_NOOP("TFsetup", "时间格式：液晶字体的读数")},
    {u"FlatRadioButton6", nullptr, QT_TRANSLATE_NOOP("TFsetup", "时间格式：普通字体的读数")},
    {u"FlatRadioButton1", nullptr, QT_TRANSLATE_NOOP("TFsetup", "计时方式：从标准时间倒数到零")},
    {u"FlatRadioButton2", nullptr, QT_TRANSLATE_NOOP("TFsetup", "计时方式：从零数到标准时间")},
    {u"FlatRadioButton3", nullptr, QT_TRANSLATE_NOOP("TFsetup", "报警提示音一直响到时间到")},
    {u"FlatRadioButton4", nullptr, QT_TRANSLATE_NOOP("TFsetup", "报警提示音只响一次")},
    {u"cs", nullptr, QT_TRANSLATE_NOOP("TFsetup", "时间到后继续计算超出的时间")},
    {u"csxz", nullptr, QT_TRANSLATE_NOOP("TFsetup", "超时计时到最长超时时间为止")},
    {u"bjjsh", QT_TRANSLATE_NOOP("TFsetup", "最长超时时间（时）"), QT_TRANSLATE_NOOP("TFsetup", "超时限制：小时")},
    {u"bjjsf", QT_TRANSLATE_NOOP("TFsetup", "最长超时时间（分）"), QT_TRANSLATE_NOOP("TFsetup", "超时限制：分钟")},
    {u"bjjsm", QT_TRANSLATE_NOOP("TFsetup", "最长超时时间（秒）"), QT_TRANSLATE_NOOP("TFsetup", "超时限制：秒")},
    {u"tmd", QT_TRANSLATE_NOOP("TFsetup", "计时器窗口透明度"),
     QT_TRANSLATE_NOOP("TFsetup", "0 为全透明，255 为不透明")},
    {u"FlatRadioButton7", QT_TRANSLATE_NOOP("TFsetup", "计时器窗口边框：需要"),
     QT_TRANSLATE_NOOP("TFsetup", "计时器窗口有标题栏和边框")},
    {u"FlatRadioButton8", QT_TRANSLATE_NOOP("TFsetup", "计时器窗口边框：不要"),
     QT_TRANSLATE_NOOP("TFsetup", "计时器窗口没有标题栏和边框")},
    {u"FlatEdit1", QT_TRANSLATE_NOOP("TFsetup", "报警提示音"), QT_TRANSLATE_NOOP("TFsetup", "报警时播放的声音文件")},
    {u"FlatButton2", QT_TRANSLATE_NOOP("TFsetup", "选择报警提示音"),
     QT_TRANSLATE_NOOP("TFsetup", "打开文件对话框选择声音文件")},
    {u"FlatEdit2", QT_TRANSLATE_NOOP("TFsetup", "时间到提示音"),
     QT_TRANSLATE_NOOP("TFsetup", "时间到时播放的声音文件")},
    {u"FlatButton3", QT_TRANSLATE_NOOP("TFsetup", "选择时间到提示音"),
     QT_TRANSLATE_NOOP("TFsetup", "打开文件对话框选择声音文件")},
    {u"FlatEdit3", QT_TRANSLATE_NOOP("TFsetup", "超时结束提示音"),
     QT_TRANSLATE_NOOP("TFsetup", "超时结束时播放的声音文件")},
    {u"FlatButton4", QT_TRANSLATE_NOOP("TFsetup", "选择超时结束提示音"),
     QT_TRANSLATE_NOOP("TFsetup", "打开文件对话框选择声音文件")},
    {u"bjtsz", QT_TRANSLATE_NOOP("TFsetup", "报警提示文字"),
     QT_TRANSLATE_NOOP("TFsetup", "报警时计时器窗口显示的文字")},
    {u"sjdtsz", QT_TRANSLATE_NOOP("TFsetup", "时间到提示文字"),
     QT_TRANSLATE_NOOP("TFsetup", "时间到时计时器窗口显示的文字")},
    {u"csjsz", QT_TRANSLATE_NOOP("TFsetup", "超时结束提示文字"),
     QT_TRANSLATE_NOOP("TFsetup", "超时结束时计时器窗口显示的文字")},
    {u"bcbj", nullptr, QT_TRANSLATE_NOOP("TFsetup", "退出时保存计时器窗口的布局和字体")},
    {u"jmyy", QT_TRANSLATE_NOOP("TFsetup", "界面语言"), QT_TRANSLATE_NOOP("TFsetup", "窗口使用的语言，重新启动后生效")},
    {u"button1", QT_TRANSLATE_NOOP("TFsetup", "确认"), QT_TRANSLATE_NOOP("TFsetup", "保存设置并关闭对话框")},
    {u"FlatButton1", QT_TRANSLATE_NOOP("TFsetup", "取消"), QT_TRANSLATE_NOOP("TFsetup", "放弃更改并关闭对话框（Esc）")},
};

}  // namespace

void TFsetup::NameControls() {
  for (const Said& said : kSaid) {
    // findChild searches recursively, so a field inside a group box or the scrolled area is still
    // found; if two children share a name, only one of them gets the texts.
    auto* field = findChild<QWidget*>(QString::fromUtf16(said.field));
    if (!field) continue;
    // With no name in the table, the accessible name is left as it is, so the caption serves; the
    // description is set on every field that is found.
    if (said.name) field->setAccessibleName(tr(said.name));
    field->setAccessibleDescription(tr(said.description));
  }
}
