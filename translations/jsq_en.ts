<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>FontDialog</name>
    <message>
        <source>黑色</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>褐红色</source>
        <translation>Maroon</translation>
    </message>
    <message>
        <source>绿色</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>橄榄色</source>
        <translation>Olive</translation>
    </message>
    <message>
        <source>深蓝色</source>
        <translation>Navy</translation>
    </message>
    <message>
        <source>紫色</source>
        <translation>Purple</translation>
    </message>
    <message>
        <source>深青色</source>
        <translation>Teal</translation>
    </message>
    <message>
        <source>灰色</source>
        <translation>Grey</translation>
    </message>
    <message>
        <source>银色</source>
        <translation>Silver</translation>
    </message>
    <message>
        <source>红色</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>酸橙色</source>
        <translation>Lime</translation>
    </message>
    <message>
        <source>黄色</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>蓝色</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>紫红色</source>
        <translation>Fuchsia</translation>
    </message>
    <message>
        <source>水绿色</source>
        <translation>Aqua</translation>
    </message>
    <message>
        <source>白色</source>
        <translation>White</translation>
    </message>
    <message>
        <source>字体</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>计时器 12:34:56 AaBb</source>
        <translation>Timer 12:34:56 AaBb</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>颜色(&amp;C):</source>
        <translation>&amp;Colour:</translation>
    </message>
</context>
<context>
    <name>PanelButtons</name>
    <message>
        <source>开始(&amp;S)</source>
        <translation>&amp;Start</translation>
    </message>
    <message>
        <source>开始一轮计时</source>
        <translation>Start timing a turn</translation>
    </message>
    <message>
        <source>暂停(&amp;P)</source>
        <translation>&amp;Pause</translation>
    </message>
    <message>
        <source>暂停计时，再按继续</source>
        <translation>Pause the timing; press again to go on</translation>
    </message>
    <message>
        <source>停止(&amp;S)</source>
        <translation>&amp;Stop</translation>
    </message>
    <message>
        <source>停止这一轮计时</source>
        <translation>Stop timing this turn</translation>
    </message>
    <message>
        <source>复位(&amp;W)</source>
        <translation>Re&amp;wind</translation>
    </message>
    <message>
        <source>读数回到起点，准备下一轮</source>
        <translation>Put the readout back to its start, ready for the next turn</translation>
    </message>
    <message>
        <source>刷新(&amp;R)</source>
        <translation>&amp;Refresh</translation>
    </message>
    <message>
        <source>重画计时器窗口</source>
        <translation>Redraw the timer window</translation>
    </message>
    <message>
        <source>设置(&amp;T)</source>
        <translation>Se&amp;tup</translation>
    </message>
    <message>
        <source>打开设置对话框</source>
        <translation>Open the setup dialog</translation>
    </message>
    <message>
        <source> 关于(&amp;A)</source>
        <translation> &amp;About</translation>
    </message>
    <message>
        <source>程序的版本和说明</source>
        <translation>The program&apos;s version and notes</translation>
    </message>
    <message>
        <source>全屏(&amp;F)</source>
        <translation>&amp;Full</translation>
    </message>
    <message>
        <source>计时器窗口全屏显示，或恢复原样</source>
        <translation>Show the timer window full screen, or restore it</translation>
    </message>
    <message>
        <source> 退出(&amp;X)</source>
        <translation> E&amp;xit</translation>
    </message>
    <message>
        <source>保存并退出程序</source>
        <translation>Save and exit the program</translation>
    </message>
    <message>
        <source>控制面板(www.lantuo.example)</source>
        <translation>Control panel (www.lantuo.example)</translation>
    </message>
</context>
<context>
    <name>Program</name>
    <message>
        <source>yyyy年M月d日</source>
        <translation>d MMMM yyyy</translation>
    </message>
</context>
<context>
    <name>SpinField</name>
    <message>
        <source>增加</source>
        <translation>Increase</translation>
    </message>
    <message>
        <source>数值加一（也可按上方向键）</source>
        <translation>Add one to the value (or press the Up arrow key)</translation>
    </message>
    <message>
        <source>减少</source>
        <translation>Decrease</translation>
    </message>
    <message>
        <source>数值减一（也可按下方向键）</source>
        <translation>Take one from the value (or press the Down arrow key)</translation>
    </message>
</context>
<context>
    <name>TFabout</name>
    <message>
        <source>岚拓计时软件 V1.3</source>
        <translation>Lantuo Timer V1.3</translation>
    </message>
    <message>
        <source>设计:岚拓工作室</source>
        <translation>Design: Lantuo Studio</translation>
    </message>
    <message>
        <source>电话:(010) 6275 3100</source>
        <translation>Phone: (010) 6275 3100</translation>
    </message>
    <message>
        <source>邮箱:support@lantuo.example</source>
        <translation>Email: support@lantuo.example</translation>
    </message>
    <message>
        <source>网站:www.lantuo.example</source>
        <translation>Web: www.lantuo.example</translation>
    </message>
    <message>
        <source>日期:2026年12月13日</source>
        <translation>Date: 13 December 2026</translation>
    </message>
    <message>
        <source>© 2026 岚拓工作室 保留所有权利</source>
        <translation>© 2026 Lantuo, all rights reserved</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>版权信息</source>
        <translation>Copyright</translation>
    </message>
    <message>
        <source>关闭(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
</context>
<context>
    <name>TFmain</name>
    <message>
        <source>全屏(&amp;F)</source>
        <translation>&amp;Full</translation>
    </message>
    <message>
        <source>恢复(&amp;H)</source>
        <translation>S&amp;hrink</translation>
    </message>
    <message>
        <source>岚拓计时软件(控制面板)</source>
        <translation>Lantuo Timer (control panel)</translation>
    </message>
</context>
<context>
    <name>TFsetup</name>
    <message>
        <source>设置</source>
        <translation>Setup</translation>
    </message>
    <message>
        <source>时间设定</source>
        <translation>Times</translation>
    </message>
    <message>
        <source>标准时间</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>报警时间</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>时</source>
        <translation>h</translation>
    </message>
    <message>
        <source>分</source>
        <translation>m</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>s</translation>
    </message>
    <message>
        <source>时间格式</source>
        <translation>Time format</translation>
    </message>
    <message>
        <source>液晶字体格式</source>
        <translation>LCD digits</translation>
    </message>
    <message>
        <source>普通字体格式</source>
        <translation>Plain digits</translation>
    </message>
    <message>
        <source>说明:
    计时器窗口(左上角的窗口)中各项的
字体, 均可鼠标移至相关控件后右击来修
改, 各控件的位置均可在进入设计模式后
调整 (在窗口中靠近边缘的位置右击弹出
菜单进入)!</source>
        <translation>Note:
    Right-click an item of the
timer window (top left) to
change its font. To move items,
enter design mode from the menu
a right-click near its edge opens.</translation>
    </message>
    <message>
        <source>计时方式</source>
        <translation>Counting</translation>
    </message>
    <message>
        <source>倒计时</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>正计时</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>报警提示音</source>
        <translation>Warning sound</translation>
    </message>
    <message>
        <source>连续响</source>
        <translation>Every second</translation>
    </message>
    <message>
        <source>响一次</source>
        <translation>Once</translation>
    </message>
    <message>
        <source>其他设置</source>
        <translation>Other settings</translation>
    </message>
    <message>
        <source>启用超时计时</source>
        <translation>Time overtime</translation>
    </message>
    <message>
        <source>启用超时限制</source>
        <translation>Limit it</translation>
    </message>
    <message>
        <source>最长超时时间</source>
        <translation>Longest:</translation>
    </message>
    <message>
        <source>计时器窗口透明度(Win98/ME不支持)</source>
        <translation>Timer window opacity (not on Win98/ME)</translation>
    </message>
    <message>
        <source>透明度(0-255):</source>
        <translation>Opacity:</translation>
    </message>
    <message>
        <source>计时器窗口边框</source>
        <translation>Timer window frame</translation>
    </message>
    <message>
        <source>需要</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>不要</source>
        <translation>No</translation>
    </message>
    <message>
        <source>提示音选择</source>
        <translation>Sounds</translation>
    </message>
    <message>
        <source>报警提示音</source>
        <comment>the row of the sounds</comment>
        <translation>Warning</translation>
    </message>
    <message>
        <source>时间到提示音</source>
        <translation>Time up</translation>
    </message>
    <message>
        <source>超时结束提示音</source>
        <translation>Overtime end</translation>
    </message>
    <message>
        <source>选择声音</source>
        <translation>Choose a sound</translation>
    </message>
    <message>
        <source>提示文字设置</source>
        <translation>Prompt texts</translation>
    </message>
    <message>
        <source>报警提示文字</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>时间到提示文字</source>
        <translation>Time up</translation>
    </message>
    <message>
        <source>超时结束提示字</source>
        <translation>Overtime end</translation>
    </message>
    <message>
        <source>系统退出时保存窗体布局及格式</source>
        <translation>Keep layout and fonts on exit</translation>
    </message>
    <message>
        <source>界面语言</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>跟随系统</source>
        <translation>System</translation>
    </message>
    <message>
        <source>中文</source>
        <translation>Chinese</translation>
    </message>
    <message>
        <source>重新启动后生效</source>
        <translation>Taken at the next start</translation>
    </message>
    <message>
        <source>确&#x3000;认</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取&#x3000;消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>说明:
    赛程「%1」在使用中：标准时间、报警时间、计时方式、超时设置、时间到和超时结束的提示文字与提示音由当前环节设定。这里的改动只用于当前环节，确认不会保存它们。</source>
        <translation>Note:
    Programme “%1” is in use: its current segment sets the times, the counting, the overtime, and the time-up and overtime end texts and sounds. Changes here are for this segment only; OK does not store them.</translation>
    </message>
    <message>
        <source>标准时间（时）</source>
        <translation>Standard time (hours)</translation>
    </message>
    <message>
        <source>每轮的标准时间：小时</source>
        <translation>Each turn&apos;s standard time: hours</translation>
    </message>
    <message>
        <source>标准时间（分）</source>
        <translation>Standard time (minutes)</translation>
    </message>
    <message>
        <source>每轮的标准时间：分钟</source>
        <translation>Each turn&apos;s standard time: minutes</translation>
    </message>
    <message>
        <source>标准时间（秒）</source>
        <translation>Standard time (seconds)</translation>
    </message>
    <message>
        <source>每轮的标准时间：秒</source>
        <translation>Each turn&apos;s standard time: seconds</translation>
    </message>
    <message>
        <source>报警时间（时）</source>
        <translation>Warning time (hours)</translation>
    </message>
    <message>
        <source>离结束还有多少时间时报警：小时</source>
        <translation>How long before the end the warning comes: hours</translation>
    </message>
    <message>
        <source>报警时间（分）</source>
        <translation>Warning time (minutes)</translation>
    </message>
    <message>
        <source>离结束还有多少时间时报警：分钟</source>
        <translation>How long before the end the warning comes: minutes</translation>
    </message>
    <message>
        <source>报警时间（秒）</source>
        <translation>Warning time (seconds)</translation>
    </message>
    <message>
        <source>离结束还有多少时间时报警：秒</source>
        <translation>How long before the end the warning comes: seconds</translation>
    </message>
    <message>
        <source>时间格式：液晶字体的读数</source>
        <translation>Time format: the readout in LCD digits</translation>
    </message>
    <message>
        <source>时间格式：普通字体的读数</source>
        <translation>Time format: the readout in plain digits</translation>
    </message>
    <message>
        <source>计时方式：从标准时间倒数到零</source>
        <translation>Counting: down from the standard time to zero</translation>
    </message>
    <message>
        <source>计时方式：从零数到标准时间</source>
        <translation>Counting: up from zero to the standard time</translation>
    </message>
    <message>
        <source>报警提示音一直响到时间到</source>
        <translation>The warning sound plays until time is up</translation>
    </message>
    <message>
        <source>报警提示音只响一次</source>
        <translation>The warning sound plays once</translation>
    </message>
    <message>
        <source>时间到后继续计算超出的时间</source>
        <translation>After time is up, count the time over</translation>
    </message>
    <message>
        <source>超时计时到最长超时时间为止</source>
        <translation>Count overtime only up to the longest overtime</translation>
    </message>
    <message>
        <source>最长超时时间（时）</source>
        <translation>Longest overtime (hours)</translation>
    </message>
    <message>
        <source>超时限制：小时</source>
        <translation>Overtime limit: hours</translation>
    </message>
    <message>
        <source>最长超时时间（分）</source>
        <translation>Longest overtime (minutes)</translation>
    </message>
    <message>
        <source>超时限制：分钟</source>
        <translation>Overtime limit: minutes</translation>
    </message>
    <message>
        <source>最长超时时间（秒）</source>
        <translation>Longest overtime (seconds)</translation>
    </message>
    <message>
        <source>超时限制：秒</source>
        <translation>Overtime limit: seconds</translation>
    </message>
    <message>
        <source>计时器窗口透明度</source>
        <translation>Timer window opacity</translation>
    </message>
    <message>
        <source>0 为全透明，255 为不透明</source>
        <translation>0 is fully transparent, 255 opaque</translation>
    </message>
    <message>
        <source>计时器窗口边框：需要</source>
        <translation>Timer window frame: yes</translation>
    </message>
    <message>
        <source>计时器窗口有标题栏和边框</source>
        <translation>The timer window has a title bar and a frame</translation>
    </message>
    <message>
        <source>计时器窗口边框：不要</source>
        <translation>Timer window frame: no</translation>
    </message>
    <message>
        <source>计时器窗口没有标题栏和边框</source>
        <translation>The timer window has no title bar or frame</translation>
    </message>
    <message>
        <source>报警时播放的声音文件</source>
        <translation>The sound file played at the warning</translation>
    </message>
    <message>
        <source>选择报警提示音</source>
        <translation>Choose the warning sound</translation>
    </message>
    <message>
        <source>打开文件对话框选择声音文件</source>
        <translation>Open a file dialog to choose a sound file</translation>
    </message>
    <message>
        <source>时间到时播放的声音文件</source>
        <translation>The sound file played when time is up</translation>
    </message>
    <message>
        <source>选择时间到提示音</source>
        <translation>Choose the time-up sound</translation>
    </message>
    <message>
        <source>超时结束时播放的声音文件</source>
        <translation>The sound file played when overtime ends</translation>
    </message>
    <message>
        <source>选择超时结束提示音</source>
        <translation>Choose the overtime end sound</translation>
    </message>
    <message>
        <source>报警时计时器窗口显示的文字</source>
        <translation>The text the timer window shows at the warning</translation>
    </message>
    <message>
        <source>时间到时计时器窗口显示的文字</source>
        <translation>The text the timer window shows when time is up</translation>
    </message>
    <message>
        <source>超时结束提示文字</source>
        <translation>Overtime end text</translation>
    </message>
    <message>
        <source>超时结束时计时器窗口显示的文字</source>
        <translation>The text the timer window shows when overtime ends</translation>
    </message>
    <message>
        <source>退出时保存计时器窗口的布局和字体</source>
        <translation>On exit, keep the timer window&apos;s layout and fonts</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>保存设置并关闭对话框</source>
        <translation>Store the settings and close the dialog</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>放弃更改并关闭对话框（Esc）</source>
        <translation>Drop the changes and close the dialog (Esc)</translation>
    </message>
    <message>
        <source>窗口使用的语言，重新启动后生效</source>
        <translation>The language of the windows, taken at the next start</translation>
    </message>
</context>
<context>
    <name>TFtimer</name>
    <message>
        <source>设置字体(&amp;F)...</source>
        <translation>Set &amp;font...</translation>
    </message>
    <message>
        <source>进入设计模式(&amp;D)...</source>
        <translation>Enter &amp;design mode...</translation>
    </message>
    <message>
        <source>退出设计模式(&amp;X)...</source>
        <translation>E&amp;xit design mode...</translation>
    </message>
    <message>
        <source>提示信息字体设置(&amp;T)...</source>
        <translation>Promp&amp;t font...</translation>
    </message>
    <message>
        <source>日期字体设置(&amp;R)...</source>
        <translation>Date font (&amp;R)...</translation>
    </message>
    <message>
        <source>演示模式(&amp;Y)</source>
        <translation>Presentation mode (&amp;Y)</translation>
    </message>
    <message>
        <source>消息(&amp;M)…</source>
        <translation>&amp;Message…</translation>
    </message>
    <message>
        <source>OSC(&amp;O)…</source>
        <translation>&amp;OSC…</translation>
    </message>
    <message>
        <source>色盲友好配色(&amp;B)</source>
        <translation>Colour-&amp;blind-friendly colours</translation>
    </message>
    <message>
        <source>朗读提示(&amp;L)</source>
        <translation>Read cues a&amp;loud</translation>
    </message>
    <message>
        <source>赛程(&amp;G)…</source>
        <translation>Pro&amp;gramme…</translation>
    </message>
    <message>
        <source>赛事总览(&amp;Z)…</source>
        <translation>Tournament overview (&amp;Z)…</translation>
    </message>
    <message>
        <source>远程显示…</source>
        <translation>Remote display…</translation>
    </message>
    <message>
        <source>快捷键(&amp;K)…</source>
        <translation>Shortcut &amp;keys…</translation>
    </message>
    <message>
        <source>计时器</source>
        <translation>Timer</translation>
    </message>
    <message>
        <source>计时器(设计模式)</source>
        <translation>Timer (design mode)</translation>
    </message>
    <message>
        <source>正常计时</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>提示信息</source>
        <translation>Prompt</translation>
    </message>
    <message>
        <source>超时计时</source>
        <translation>Overtime</translation>
    </message>
    <message>
        <source>双方计时</source>
        <translation>Side&apos;s time</translation>
    </message>
    <message>
        <source>提示信息!</source>
        <translation>Prompt!</translation>
    </message>
    <message>
        <source>环节名称</source>
        <translation>Segment name</translation>
    </message>
    <message>
        <source>正方</source>
        <translation>Affirmative</translation>
    </message>
    <message>
        <source>反方</source>
        <translation>Negative</translation>
    </message>
    <message>
        <source>已暂停</source>
        <translation>Paused</translation>
    </message>
</context>
<context>
    <name>error_box</name>
    <message>
        <source>岚拓计时软件</source>
        <translation>Lantuo Timer</translation>
    </message>
</context>
<context>
    <name>phase_words</name>
    <message>
        <source>即将结束</source>
        <translation>Ending soon</translation>
    </message>
    <message>
        <source>时间到</source>
        <translation>Time&apos;s up</translation>
    </message>
    <message>
        <source>超时</source>
        <translation>Overtime</translation>
    </message>
    <message>
        <source>绿牌</source>
        <translation>Green card</translation>
    </message>
    <message>
        <source>黄牌</source>
        <translation>Amber card</translation>
    </message>
    <message>
        <source>红牌</source>
        <translation>Red card</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Cue</translation>
    </message>
</context>
<context>
    <name>readout_accessible</name>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
</context>
</TS>
