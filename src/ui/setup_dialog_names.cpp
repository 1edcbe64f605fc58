#include <QWidget>

#include "ui/setup_dialog.h"

using namespace Qt::StringLiterals;

namespace {

// What a screen reader says of each field, where the field has no caption of
// its own or its caption says too little: by the field's name, its name and
// what it sets.
struct Said {
  const char16_t* field;
  const char16_t* name;  // none: the field's caption or label
  const char16_t* description;
};
constexpr Said kSaid[] = {
    {u"bzh", u"标准时间（时）", u"每轮的标准时间：小时"},
    {u"bzm", u"标准时间（分）", u"每轮的标准时间：分钟"},
    {u"bzs", u"标准时间（秒）", u"每轮的标准时间：秒"},
    {u"bjh", u"报警时间（时）", u"离结束还有多少时间时报警：小时"},
    {u"bjm", u"报警时间（分）", u"离结束还有多少时间时报警：分钟"},
    {u"bjs", u"报警时间（秒）", u"离结束还有多少时间时报警：秒"},
    {u"FlatRadioButton5", nullptr, u"时间格式：液晶字体的读数"},
    {u"FlatRadioButton6", nullptr, u"时间格式：普通字体的读数"},
    {u"FlatRadioButton1", nullptr, u"计时方式：从标准时间倒数到零"},
    {u"FlatRadioButton2", nullptr, u"计时方式：从零数到标准时间"},
    {u"FlatRadioButton3", nullptr, u"报警提示音一直响到时间到"},
    {u"FlatRadioButton4", nullptr, u"报警提示音只响一次"},
    {u"cs", nullptr, u"时间到后继续计算超出的时间"},
    {u"csxz", nullptr, u"超时计时到最长超时时间为止"},
    {u"bjjsh", u"最长超时时间（时）", u"超时限制：小时"},
    {u"bjjsf", u"最长超时时间（分）", u"超时限制：分钟"},
    {u"bjjsm", u"最长超时时间（秒）", u"超时限制：秒"},
    {u"tmd", u"计时器窗口透明度", u"0 为全透明，255 为不透明"},
    {u"FlatRadioButton7", u"计时器窗口边框：需要", u"计时器窗口有标题栏和边框"},
    {u"FlatRadioButton8", u"计时器窗口边框：不要", u"计时器窗口没有标题栏和边框"},
    {u"FlatEdit1", u"报警提示音", u"报警时播放的声音文件"},
    {u"FlatButton2", u"选择报警提示音", u"打开文件对话框选择声音文件"},
    {u"FlatEdit2", u"时间到提示音", u"时间到时播放的声音文件"},
    {u"FlatButton3", u"选择时间到提示音", u"打开文件对话框选择声音文件"},
    {u"FlatEdit3", u"超时结束提示音", u"超时结束时播放的声音文件"},
    {u"FlatButton4", u"选择超时结束提示音", u"打开文件对话框选择声音文件"},
    {u"bjtsz", u"报警提示文字", u"报警时计时器窗口显示的文字"},
    {u"sjdtsz", u"时间到提示文字", u"时间到时计时器窗口显示的文字"},
    {u"csjsz", u"超时结束提示文字", u"超时结束时计时器窗口显示的文字"},
    {u"bcbj", nullptr, u"退出时保存计时器窗口的布局和字体"},
    {u"button1", u"确认", u"保存设置并关闭对话框"},
    {u"FlatButton1", u"取消", u"放弃更改并关闭对话框（Esc）"},
};

}  // namespace

void TFsetup::NameControls() {
  for (const Said& said : kSaid) {
    auto* field = findChild<QWidget*>(QString::fromUtf16(said.field));
    if (!field) continue;
    if (said.name) field->setAccessibleName(QString::fromUtf16(said.name));
    field->setAccessibleDescription(QString::fromUtf16(said.description));
  }
}
