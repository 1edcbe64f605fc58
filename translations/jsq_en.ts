<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Clicker</name>
    <message>
        <source>此计算机上没有输入设备（%1 中没有 event 设备）。</source>
        <translation>This computer has no input devices (no event devices in %1).</translation>
    </message>
    <message>
        <source>没有权限读取输入设备：需要把用户加入 input 组（sudo adduser %1 input），然后重新登录。本程序的安装包不更改任何权限。</source>
        <translation>No permission to read input devices: add the user to the input group (sudo adduser %1 input), then log in again. This program&apos;s package changes no permissions.</translation>
    </message>
    <message>
        <source>&lt;用户名&gt;</source>
        <translation>&lt;user name&gt;</translation>
    </message>
    <message>
        <source>没有带按键的输入设备。</source>
        <translation>No input device with keys.</translation>
    </message>
    <message>
        <source>无法监视 %1：设备拔出后不会自动重新接管。</source>
        <translation>Cannot watch %1: a device unplugged will not be taken again by itself.</translation>
    </message>
    <message>
        <source>已接管“%1”（%2）：它的按键只控制计时器。</source>
        <translation>Took “%1” (%2): its keys control the timer alone.</translation>
    </message>
    <message>
        <source>“%1”已被另一个程序独占，没有接管。</source>
        <translation>“%1” is held by another program; not taken.</translation>
    </message>
    <message>
        <source>有 %1 个设备都是“%2”，无法确定接管哪一个：请在“快捷键…”中重新选择设备。</source>
        <translation>%1 devices are all “%2”, so which to take is unclear: choose the device again in “Shortcut keys…”.</translation>
    </message>
    <message>
        <source>没有权限读取输入设备，找不到“%1”：需要把用户加入 input 组。</source>
        <translation>No permission to read input devices, so “%1” was not found: add the user to the input group.</translation>
    </message>
    <message>
        <source>没有找到“%1”：插入后会自动接管。</source>
        <translation>“%1” not found: it is taken as soon as it is plugged in.</translation>
    </message>
    <message>
        <source>“%1”已拔出：插入后会自动接管。</source>
        <translation>“%1” was unplugged: it is taken again as soon as it is plugged in.</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>显示本帮助并退出。</source>
        <translation>Print this help and exit.</translation>
    </message>
    <message>
        <source>显示版本并退出。</source>
        <translation>Print the version and exit.</translation>
    </message>
    <message>
        <source>本次运行在 127.0.0.1:&lt;port&gt; 上提供远程显示。</source>
        <translation>Serve the remote display on 127.0.0.1:&lt;port&gt; for this run.</translation>
    </message>
    <message>
        <source>打开赛事总览（总控查看各赛场）。</source>
        <translation>Open the tournament overview (the director&apos;s view of the halls).</translation>
    </message>
    <message>
        <source>与 --message 同用：消息给所有人（也显示在演示模式和计时器窗口），而不只给发言人。</source>
        <translation>With --message: for everyone (presentation mode and the timer window too), not only the speaker.</translation>
    </message>
    <message>
        <source>用法：%1 [选项]</source>
        <translation>Usage: %1 [options]</translation>
    </message>
    <message>
        <source>岚拓计时软件：演讲、辩论和比赛用的计时器。</source>
        <translation>Lantuo Timer: a turn timer for speeches, debates and contests.</translation>
    </message>
    <message>
        <source>选项：</source>
        <translation>Options:</translation>
    </message>
    <message>
        <source>控制面板的按键（计时器窗口中同样有效，R 和 X 仅在全屏时有效）：
  S  开始计时；计时中按下则停止
  P  暂停           C  继续
  W  复位           R  刷新窗口
  F  全屏           H  恢复
  T  设置           A  关于               X  退出
计时器窗口中另有 G（赛程窗口）、V（自由辩论：计时交给另一方）、
B（演示模式：黑屏或恢复）和 O（提问计时 15 秒，或结束提问）。</source>
        <translation>Keys of the control panel (and of the timer window, but R and X outside full screen):
  S  start the turn, or stop it while it runs
  P  pause          C  continue
  W  reset          R  refresh the window
  F  full screen    H  restore
  T  setup          A  about              X  exit
In the timer window also G (the contest window), V (free debate: the clock to the other side),
B (presentation mode: black screen, or back) and O (a point of information&apos;s 15 seconds, or its end).</translation>
    </message>
    <message>
        <source>远程显示：在计时器窗口中右击并选择“远程显示…”，即可在浏览器中显示计时
（默认地址 http://127.0.0.1:8380/）。GET /api/state 以 JSON 给出状态；
POST /api/start、/api/pause、/api/stop、/api/reset、/api/next、/api/previous
、/api/switch、/api/message、/api/blackout 和 /api/poi 需要请求头“Authorization: Bearer &lt;令牌&gt;”，
令牌在该对话框中生成；GET /api 给出 API 的说明（OpenAPI）；/remote 是手机用的遥控页。</source>
        <translation>Remote display: right-click the timer window and choose Remote display… to show the
turn in a browser (http://127.0.0.1:8380/ by default); GET /api/state gives
the state as JSON, POST /api/start, /api/pause, /api/stop, /api/reset,
/api/next, /api/previous, /api/switch, /api/message, /api/blackout and
/api/poi need &quot;Authorization: Bearer &lt;token&gt;&quot; with the token made in that
dialog; GET /api describes the API (OpenAPI); /remote is a remote for a phone.</translation>
    </message>
    <message>
        <source>没有正在运行的岚拓计时软件（设置文件夹 %1）：命令没有执行。</source>
        <translation>Lantuo Timer is not running for the settings folder %1: the command was not carried out.</translation>
    </message>
    <message>
        <source>岚拓计时软件已在运行（设置文件夹 %1），但没有应答。</source>
        <translation>Lantuo Timer is already running (settings folder %1) but does not answer.</translation>
    </message>
    <message>
        <source>未知的选项：%1</source>
        <translation>Unknown option: %1</translation>
    </message>
    <message>
        <source>--stage-port 需要 %1 到 %2 之间的端口号</source>
        <translation>--stage-port needs a port from %1 to %2</translation>
    </message>
    <message>
        <source>一次只能给一个命令。</source>
        <translation>Give one command at a time.</translation>
    </message>
    <message>
        <source>--everyone 须与 --message 同用。</source>
        <translation>--everyone goes with --message.</translation>
    </message>
    <message>
        <source>多余的参数：%1</source>
        <translation>Unexpected argument: %1</translation>
    </message>
</context>
<context>
    <name>ContestLink</name>
    <message>
        <source>%1。它已改名保留为 %2，新的记录从空白开始。</source>
        <translation>%1. It was kept under the name %2; a new record starts empty.</translation>
    </message>
    <message>
        <source>%1。%2；在它被移走之前，新的记录不会保存。</source>
        <translation>%1. %2; until it is moved away, no new record is saved.</translation>
    </message>
    <message>
        <source>%1。它已改名保留为 %2，赛程没有恢复。</source>
        <translation>%1. It was kept under the name %2; the contest was not taken up again.</translation>
    </message>
    <message>
        <source>%1。无法将它改名保留，赛程没有恢复。</source>
        <translation>%1. It could not be kept under another name; the contest was not taken up again.</translation>
    </message>
    <message>
        <source> · 准备时间剩余：%1</source>
        <translation> · Prep left: %1</translation>
    </message>
    <message>
        <source>，</source>
        <translation>, </translation>
    </message>
    <message>
        <source>现在是受保护时间，不能提问。</source>
        <translation>Protected time: no point of information now.</translation>
    </message>
    <message>
        <source>现在不能提问：没有正在进行、可以提问的发言。</source>
        <translation>No point of information now: no speech under way that takes one.</translation>
    </message>
    <message>
        <source>■ 受保护</source>
        <translation>■ Protected</translation>
    </message>
    <message>
        <source>□ 可以提问</source>
        <translation>□ POI open</translation>
    </message>
    <message>
        <source>提问 %1</source>
        <translation>POI %1</translation>
    </message>
    <message>
        <source>已暂停，按继续接着计时</source>
        <translation>paused: press Continue</translation>
    </message>
    <message>
        <source>超时 %1，超时计时继续</source>
        <translation>overtime %1, the overtime goes on</translation>
    </message>
    <message>
        <source>已结束</source>
        <translation>ended</translation>
    </message>
    <message>
        <source>已恢复：第%1环节「%2」，已用 %3，%4</source>
        <translation>Resumed #%1 “%2”, %3 used; %4</translation>
    </message>
    <message>
        <source>%1（使用中）</source>
        <translation>%1 (in use)</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>赛程</source>
        <translation>Contest</translation>
    </message>
    <message>
        <source>「%1」正在使用中。修改什么时候生效？</source>
        <translation>“%1” is in use. When do the changes take effect?</translation>
    </message>
    <message>
        <source>现在应用：当前环节按新的设定进行，已用的时间保留（正在计时的会暂停，按继续接着计时）。
本环节结束后应用：当前环节照旧进行，到另一个环节时生效。</source>
        <translation>Apply now: the current segment goes on with the new settings, keeping the time used (a running turn pauses; press Continue to go on).
Apply after this segment: the current segment goes on as it is; the changes take effect at another segment.</translation>
    </message>
    <message>
        <source>现在应用</source>
        <translation>Apply now</translation>
    </message>
    <message>
        <source>本环节结束后应用</source>
        <translation>Apply after this segment</translation>
    </message>
    <message>
        <source>导入赛程</source>
        <translation>Import format</translation>
    </message>
    <message>
        <source>赛程文件 (*.json)</source>
        <translation>Format files (*.json)</translation>
    </message>
    <message>
        <source>导出赛程</source>
        <translation>Export format</translation>
    </message>
    <message>
        <source>第一个环节</source>
        <translation>First segment</translation>
    </message>
    <message>
        <source>还剩三十秒</source>
        <translation>30 seconds left</translation>
    </message>
    <message>
        <source>新赛程</source>
        <translation>New format</translation>
    </message>
    <message>
        <source>不用赛程</source>
        <translation>no contest format</translation>
    </message>
    <message>
        <source>结束当前赛程「%1」并改用「%2」？</source>
        <translation>End the current contest “%1” and use “%2” instead?</translation>
    </message>
    <message>
        <source>改用(&amp;U)</source>
        <translation>&amp;Use it</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>ContestWindow</name>
    <message>
        <source>赛程</source>
        <translation>Contest</translation>
    </message>
    <message>
        <source>上一环节(&amp;B)</source>
        <translation>&amp;Previous segment</translation>
    </message>
    <message>
        <source>下一环节(&amp;N)</source>
        <translation>&amp;Next segment</translation>
    </message>
    <message>
        <source>换边(&amp;V)</source>
        <translation>Swit&amp;ch side</translation>
    </message>
    <message>
        <source>自由辩论：计时交给另一方（计时器窗口中按 V）</source>
        <translation>Free debate: the clock passes to the other side (V in the timer window)</translation>
    </message>
    <message>
        <source>编辑(&amp;E)…</source>
        <translation>&amp;Edit…</translation>
    </message>
    <message>
        <source>新建(&amp;W)</source>
        <translation>Ne&amp;w</translation>
    </message>
    <message>
        <source>导入(&amp;I)…</source>
        <translation>&amp;Import…</translation>
    </message>
    <message>
        <source>导出(&amp;O)…</source>
        <translation>Exp&amp;ort…</translation>
    </message>
    <message>
        <source>用时记录(&amp;R)…</source>
        <translation>Time &amp;record…</translation>
    </message>
    <message>
        <source>下一环节立即开始计时</source>
        <translation>Next segment starts the clock at once</translation>
    </message>
    <message>
        <source>选择要用的赛程</source>
        <translation>Choose the contest to use</translation>
    </message>
    <message>
        <source>环节</source>
        <translation>Segments</translation>
    </message>
    <message>
        <source>赛程的各个环节：▶ 为当前环节，✓ 为已完成</source>
        <translation>The contest&apos;s segments: ▶ marks the current one, ✓ the finished ones</translation>
    </message>
    <message>
        <source>回到上一环节</source>
        <translation>Go back to the previous segment</translation>
    </message>
    <message>
        <source>进入下一环节</source>
        <translation>Go on to the next segment</translation>
    </message>
    <message>
        <source>编辑当前赛程</source>
        <translation>Edit the current contest</translation>
    </message>
    <message>
        <source>新建一个赛程</source>
        <translation>Make a new contest</translation>
    </message>
    <message>
        <source>从文件导入赛程</source>
        <translation>Import a contest from a format file</translation>
    </message>
    <message>
        <source>把当前赛程导出到文件</source>
        <translation>Export the current contest to a format file</translation>
    </message>
    <message>
        <source>查看各环节的用时记录</source>
        <translation>See the time each segment took</translation>
    </message>
    <message>
        <source>换到下一环节时立即开始计时</source>
        <translation>Start the clock at once on moving to the next segment</translation>
    </message>
    <message>
        <source>（不用赛程）</source>
        <translation>(no contest)</translation>
    </message>
    <message>
        <source>无法读取的赛程文件：
%1</source>
        <translation>Format files that could not be read:
%1</translation>
    </message>
    <message>
        <source>%1  用时 %2</source>
        <translation>%1  took %2</translation>
    </message>
    <message>
        <source>下一环节：%1</source>
        <translation>Next segment: %1</translation>
    </message>
    <message>
        <source>这是最后一个环节</source>
        <translation>This is the last segment</translation>
    </message>
</context>
<context>
    <name>ControlLink</name>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>这些快捷键已被其他程序占用，没有设置：%1。请在“快捷键…”中换一个组合键。</source>
        <translation>These shortcuts are held by other programs and were not set: %1. Choose another combination in “Shortcut keys…”.</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>CueSound</name>
    <message>
        <source>报警提示音</source>
        <translation>warning sound</translation>
    </message>
    <message>
        <source>时间到提示音</source>
        <translation>time-up sound</translation>
    </message>
    <message>
        <source>超时结束提示音</source>
        <translation>overtime-end sound</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
</context>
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
    <name>FormatEditor</name>
    <message>
        <source>开始后</source>
        <translation>after the start</translation>
    </message>
    <message>
        <source>结束前</source>
        <translation>before the end</translation>
    </message>
    <message>
        <source>编辑赛程 - %1</source>
        <translation>Edit contest - %1</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>发言人</source>
        <translation>Speaker</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>正计时</source>
        <translation>Count up</translation>
    </message>
    <message>
        <source>超时计时</source>
        <translation>Overtime</translation>
    </message>
    <message>
        <source>最长超时</source>
        <translation>Longest overtime</translation>
    </message>
    <message>
        <source>时刻</source>
        <translation>When</translation>
    </message>
    <message>
        <source>文字</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>声音</source>
        <translation>Sound</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>每秒重复</source>
        <translation>Every second</translation>
    </message>
    <message>
        <source>响铃次数</source>
        <translation>Bells</translation>
    </message>
    <message>
        <source>添加环节</source>
        <translation>Add segment</translation>
    </message>
    <message>
        <source>删除环节</source>
        <translation>Remove segment</translation>
    </message>
    <message>
        <source>添加提示</source>
        <translation>Add cue</translation>
    </message>
    <message>
        <source>删除提示</source>
        <translation>Remove cue</translation>
    </message>
    <message>
        <source>自由辩论：双方各自计时</source>
        <translation>Free debate: each side timed on its own</translation>
    </message>
    <message>
        <source>一方</source>
        <translation>One side</translation>
    </message>
    <message>
        <source>另一方</source>
        <translation>Other side</translation>
    </message>
    <message>
        <source>不限</source>
        <translation>no limit</translation>
    </message>
    <message>
        <source>先发言</source>
        <translation>Speaks first</translation>
    </message>
    <message>
        <source>每次发言最长</source>
        <translation>Longest speech</translation>
    </message>
    <message>
        <source>赛程名称</source>
        <translation>Contest name</translation>
    </message>
    <message>
        <source>所选环节的提示（时间在开始后或结束前；自由辩论为每方剩余时间）</source>
        <translation>Cues of the chosen segment (times after the start or before the end; in a free debate, each side&apos;s time left)</translation>
    </message>
    <message>
        <source>表单</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>删除(&amp;D)</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>删除赛程</source>
        <translation>Delete contest</translation>
    </message>
    <message>
        <source>删除赛程“%1”（%2）？</source>
        <translation>Delete the contest “%1” (%2)?</translation>
    </message>
    <message>
        <source>新环节</source>
        <translation>New segment</translation>
    </message>
    <message>
        <source>%1不是一个时间（分:秒，或时:分:秒）</source>
        <translation>%1 is not a time (m:ss or h:mm:ss)</translation>
    </message>
    <message>
        <source>第 %1 个环节的时间</source>
        <translation>The time of segment %1</translation>
    </message>
    <message>
        <source>第 %1 个环节的最长超时</source>
        <translation>The longest overtime of segment %1</translation>
    </message>
    <message>
        <source>第 %1 个环节（%2）</source>
        <translation>segment %1 (%2)</translation>
    </message>
    <message>
        <source>%1的第 %2 个提示的时间不是一个时间</source>
        <translation>%1, cue %2: its time is not a time</translation>
    </message>
    <message>
        <source>%1的第 %2 个提示在开始之前</source>
        <translation>%1, cue %2: it comes before the start</translation>
    </message>
    <message>
        <source>%1的第 %2 个提示的响铃次数应是 1 到 10</source>
        <translation>%1, cue %2: the bells should be 1 to 10</translation>
    </message>
    <message>
        <source>%1的双方时间不是一个时间</source>
        <translation>%1: the sides&apos; time is not a time</translation>
    </message>
    <message>
        <source>%1的每次发言最长时间不是一个时间</source>
        <translation>%1: the longest speech is not a time</translation>
    </message>
    <message>
        <source>在表单中编辑环节、提示和自由辩论</source>
        <translation>Edit the segments, cues and free debate in a form</translation>
    </message>
    <message>
        <source>直接编辑赛程文件的 JSON 文本</source>
        <translation>Edit the format file&apos;s JSON text directly</translation>
    </message>
    <message>
        <source>显示其余的标签页</source>
        <translation>Shows the other tabs</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>选中表格中的所有行</source>
        <translation>Selects every row of the table</translation>
    </message>
    <message>
        <source>赛程列表中显示的名称</source>
        <translation>The name shown in the list of contests</translation>
    </message>
    <message>
        <source>环节</source>
        <translation>Segments</translation>
    </message>
    <message>
        <source>每个环节一行：名称、发言人、时间、是否正计时、是否超时计时、最长超时</source>
        <translation>One row per segment: name, speaker, time, counting up, overtime counted, longest overtime</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Cues</translation>
    </message>
    <message>
        <source>所选环节的提示，每条一行：时刻、时间、文字、声音、颜色、每秒重复、响铃次数</source>
        <translation>The cues of the chosen segment, one per row: from, time, text, sound, colour, every second, bells</translation>
    </message>
    <message>
        <source>在所选环节之后添加一个环节</source>
        <translation>Adds a segment after the chosen one</translation>
    </message>
    <message>
        <source>删除所选的环节</source>
        <translation>Removes the chosen segment</translation>
    </message>
    <message>
        <source>为所选环节添加一条提示</source>
        <translation>Adds a cue to the chosen segment</translation>
    </message>
    <message>
        <source>删除所选的提示</source>
        <translation>Removes the chosen cue</translation>
    </message>
    <message>
        <source>自由辩论</source>
        <translation>Free debate</translation>
    </message>
    <message>
        <source>勾选时所选环节为自由辩论，双方各自计时</source>
        <translation>When checked, the chosen segment is a free debate with a clock for each side</translation>
    </message>
    <message>
        <source>%1的名称</source>
        <translation>Name of %1</translation>
    </message>
    <message>
        <source>自由辩论中%1的名称，如 正方</source>
        <translation>The name of %1 in the free debate, such as Affirmative</translation>
    </message>
    <message>
        <source>%1的时间</source>
        <translation>Time of %1</translation>
    </message>
    <message>
        <source>自由辩论中%1的总时间，如 4:00</source>
        <translation>The whole time of %1 in the free debate, such as 4:00</translation>
    </message>
    <message>
        <source>自由辩论中先发言的一方</source>
        <translation>The side that speaks first in the free debate</translation>
    </message>
    <message>
        <source>自由辩论中一次发言最长的时间，留空为不限</source>
        <translation>The longest a single speech may last in the free debate; empty for no limit</translation>
    </message>
    <message>
        <source>赛程文件</source>
        <translation>Format file</translation>
    </message>
    <message>
        <source>赛程文件的 JSON 文本</source>
        <translation>The format file&apos;s JSON text</translation>
    </message>
    <message>
        <source>检查并保存赛程</source>
        <translation>Checks and saves the contest</translation>
    </message>
    <message>
        <source>不保存，关闭窗口</source>
        <translation>Closes the window without saving</translation>
    </message>
    <message>
        <source>删除这个赛程文件；内置的赛程不能删除</source>
        <translation>Deletes this contest&apos;s format file; a built-in contest cannot be deleted</translation>
    </message>
    <message>
        <source>提示的时刻</source>
        <translation>Cue counted from</translation>
    </message>
    <message>
        <source>提示的时间从开始后还是结束前算起</source>
        <translation>Whether the cue&apos;s time counts from the start or back from the end</translation>
    </message>
    <message>
        <source>提示的颜色</source>
        <translation>Cue colour</translation>
    </message>
    <message>
        <source>提示时计时器显示的颜色：green、amber、red，或留空</source>
        <translation>The colour the timer shows at the cue: green, amber, red, or empty</translation>
    </message>
    <message>
        <source>正方</source>
        <translation>Affirmative</translation>
    </message>
    <message>
        <source>反方</source>
        <translation>Negative</translation>
    </message>
</context>
<context>
    <name>MessageDialog</name>
    <message>
        <source>消息</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>消息：</source>
        <translation>Message:</translation>
    </message>
    <message>
        <source>发言人（舞台页）</source>
        <translation>The speaker (stage page)</translation>
    </message>
    <message>
        <source>所有人（也在演示模式和计时窗口）</source>
        <translation>Everyone (also in presentation mode and the timer window)</translation>
    </message>
    <message>
        <source>给：</source>
        <translation>To:</translation>
    </message>
    <message>
        <source>闪烁</source>
        <translation>Flash</translation>
    </message>
    <message>
        <source> 秒</source>
        <translation> s</translation>
    </message>
    <message>
        <source>直到清除</source>
        <translation>until cleared</translation>
    </message>
    <message>
        <source>显示：</source>
        <translation>Show:</translation>
    </message>
    <message>
        <source>空：全黑</source>
        <translation>empty: all black</translation>
    </message>
    <message>
        <source>黑屏时显示（B 键）：</source>
        <translation>Shown on black screen (B key):</translation>
    </message>
    <message>
        <source>显示</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>清除消息</source>
        <translation>Clear message</translation>
    </message>
    <message>
        <source>存为预设</source>
        <translation>Keep as preset</translation>
    </message>
</context>
<context>
    <name>OperatorMessage</name>
    <message>
        <source>消息太长：最多 %1 个字。</source>
        <translation>The message is too long: %1 characters at most.</translation>
    </message>
    <message>
        <source>消息不能含控制字符或换行。</source>
        <translation>A message cannot hold control characters or line breaks.</translation>
    </message>
    <message>
        <source>消息须是 JSON 对象：{&quot;text&quot;: &quot;…&quot;}。</source>
        <translation>A message must be a JSON object: {&quot;text&quot;: &quot;…&quot;}.</translation>
    </message>
    <message>
        <source>消息中有未知的项：%1</source>
        <translation>The message has an unknown item: %1</translation>
    </message>
    <message>
        <source>消息的项类型不对：text 是文本，for 是 speaker 或 everyone，flash 是真假，timeout 是秒数。</source>
        <translation>A message item has the wrong type: text is a text, for is speaker or everyone, flash is true or false, timeout is seconds.</translation>
    </message>
    <message>
        <source>消息的对象须是 speaker 或 everyone。</source>
        <translation>A message is for speaker or everyone.</translation>
    </message>
    <message>
        <source>消息的显示时间须是 0 到 %1 之间的整秒数（0：直到清除）。</source>
        <translation>A message&apos;s time-out is whole seconds from 0 to %1 (0: until cleared).</translation>
    </message>
</context>
<context>
    <name>Osc</name>
    <message>
        <source>%1 的参数不对：应为 %2。</source>
        <translation>Wrong arguments for %1: expected %2.</translation>
    </message>
    <message>
        <source>未知的地址：%1</source>
        <translation>Unknown address: %1</translation>
    </message>
    <message>
        <source>OSC 无法使用端口 %1：%2</source>
        <translation>OSC cannot use port %1: %2</translation>
    </message>
    <message>
        <source>包太长：最多 %1 字节。</source>
        <translation>The packet is too long: %1 bytes at most.</translation>
    </message>
    <message>
        <source>不接受 OSC 包（bundle）：请逐条发送。</source>
        <translation>OSC bundles are not taken: send the messages one by one.</translation>
    </message>
    <message>
        <source>不是完整的 OSC 消息。</source>
        <translation>Not a whole OSC message.</translation>
    </message>
    <message>
        <source>订阅者已满（最多 %1 个）。</source>
        <translation>Too many subscribers (%1 at most).</translation>
    </message>
    <message>
        <source>命令太多，请稍后再发。</source>
        <translation>Too many commands: send again later.</translation>
    </message>
</context>
<context>
    <name>OscDialog</name>
    <message>
        <source>接收 OSC 命令（UDP）</source>
        <translation>Receive OSC commands (UDP)</translation>
    </message>
    <message>
        <source>端口：</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>也从局域网接收（仅限下列地址）</source>
        <translation>Also from the local network (only the addresses below)</translation>
    </message>
    <message>
        <source>例如 192.168.1.20 192.168.1.21</source>
        <translation>for example 192.168.1.20 192.168.1.21</translation>
    </message>
    <message>
        <source>允许的地址：</source>
        <translation>Allowed addresses:</translation>
    </message>
    <message>
        <source>OSC 没有登录：本机以外只接受列出的地址。地址为 /jsq/start、/jsq/message 等，见说明。</source>
        <translation>OSC has no log-in: from other machines only the listed addresses are accepted. The OSC addresses are /jsq/start, /jsq/message and so on; see the manual.</translation>
    </message>
</context>
<context>
    <name>OverviewWindow</name>
    <message>
        <source>赛事总览</source>
        <translation>Tournament overview</translation>
    </message>
    <message>
        <source>赛场地址，每行一个，如 192.168.1.20:8380</source>
        <translation>Hall addresses, one a line, such as 192.168.1.20:8380</translation>
    </message>
    <message>
        <source>应用列表(&amp;A)</source>
        <translation>&amp;Apply list</translation>
    </message>
    <message>
        <source>准备时间</source>
        <translation>Preparation time</translation>
    </message>
    <message>
        <source> 分钟</source>
        <translation> min</translation>
    </message>
    <message>
        <source>开始倒计时(&amp;S)</source>
        <translation>&amp;Start countdown</translation>
    </message>
    <message>
        <source>取消倒计时和通知(&amp;C)</source>
        <translation>&amp;Cancel countdown and notice</translation>
    </message>
    <message>
        <source>请各场地准备开始</source>
        <translation>All halls, please get ready to begin</translation>
    </message>
    <message>
        <source>发送通知(&amp;M)</source>
        <translation>S&amp;end notice</translation>
    </message>
    <message>
        <source>赛场(&amp;L):</source>
        <translation>Ha&amp;lls:</translation>
    </message>
    <message>
        <source>倒计时(&amp;T):</source>
        <translation>Coun&amp;tdown:</translation>
    </message>
    <message>
        <source>通知(&amp;N):</source>
        <translation>&amp;Notice:</translation>
    </message>
    <message>
        <source>环节 %1/%2</source>
        <translation>segment %1/%2</translation>
    </message>
    <message>
        <source>已暂停</source>
        <translation>paused</translation>
    </message>
    <message>
        <source>超时</source>
        <translation>overtime</translation>
    </message>
    <message>
        <source>预计结束 %1</source>
        <translation>expected end %1</translation>
    </message>
    <message>
        <source>连接中断</source>
        <translation>connection lost</translation>
    </message>
    <message>
        <source>时钟偏差 %1 ms（请开启系统的时间同步）</source>
        <translation>clock off by %1 ms (turn on the system&apos;s time synchronisation)</translation>
    </message>
    <message>
        <source>%1 个赛场 · 已完成环节 %2/%3 · 本轮预计结束 %4</source>
        <translation>%1 halls · segments done %2/%3 · round expected to end %4</translation>
    </message>
    <message>
        <source>未设置赛事密钥：在“远程显示…”中输入后才能发送倒计时和通知。</source>
        <translation>No tournament key: enter it in “Remote display…” before sending countdowns and notices.</translation>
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
    <message>
        <source>继续(&amp;C)</source>
        <translation>&amp;Continue</translation>
    </message>
</context>
<context>
    <name>Program</name>
    <message>
        <source>无法保存“朗读提示”的设置。</source>
        <translation>Cannot save the “Read cues aloud” setting.</translation>
    </message>
    <message>
        <source>未知的命令：%1</source>
        <translation>Unknown command: %1</translation>
    </message>
    <message>
        <source>命令 %1 不带参数。</source>
        <translation>The command %1 takes no argument.</translation>
    </message>
    <message>
        <source>现在不能开始：计时正在进行，或等待复位。</source>
        <translation>Cannot start now: the turn is running, or waits for a reset.</translation>
    </message>
    <message>
        <source>现在没有可暂停或继续的计时。</source>
        <translation>No turn to pause or continue now.</translation>
    </message>
    <message>
        <source>现在不能开始，也没有可暂停或继续的计时。</source>
        <translation>Cannot start now, and no turn to pause or continue.</translation>
    </message>
    <message>
        <source>现在没有可停止的计时。</source>
        <translation>No turn to stop now.</translation>
    </message>
    <message>
        <source>现在不能复位：计时还在进行。</source>
        <translation>Cannot reset now: the turn is still going.</translation>
    </message>
    <message>
        <source>没有下一环节（或没有使用赛程）。</source>
        <translation>No next segment (or no contest in use).</translation>
    </message>
    <message>
        <source>没有上一环节（或没有使用赛程）。</source>
        <translation>No previous segment (or no contest in use).</translation>
    </message>
    <message>
        <source>现在不能换边：不是自由辩论环节，或另一方已没有时间。</source>
        <translation>Cannot switch now: not a free debate, or the other side has no time left.</translation>
    </message>
    <message>
        <source>设计模式中不显示消息：请先退出设计模式。</source>
        <translation>No messages in design mode: leave design mode first.</translation>
    </message>
    <message>
        <source>黑屏只用于演示模式（设计模式中不可用）。</source>
        <translation>The black screen is for presentation mode only (not in design mode).</translation>
    </message>
    <message>
        <source>黑屏的参数须是 1（黑屏）或 0（恢复）。</source>
        <translation>The black screen&apos;s argument is 1 (black) or 0 (back).</translation>
    </message>
    <message>
        <source>正在通过 DNS-SD 查找局域网中的赛场；网络阻挡组播时，请在下方手动输入地址。</source>
        <translation>Looking for halls on the local network through DNS-SD; where the network blocks multicast, type the addresses below.</translation>
    </message>
    <message>
        <source>，</source>
        <translation>, </translation>
    </message>
    <message>
        <source>将使用默认值。</source>
        <translation>the defaults are used.</translation>
    </message>
    <message>
        <source>将使用默认布局。</source>
        <translation>the default layout is used.</translation>
    </message>
    <message>
        <source>yyyy年M月d日</source>
        <translation>d MMMM yyyy</translation>
    </message>
</context>
<context>
    <name>RecordDialog</name>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>开始于 %1</source>
        <translation>Began at %1</translation>
    </message>
    <message>
        <source>用时记录</source>
        <translation>Time record</translation>
    </message>
    <message>
        <source>本场：%1 %2</source>
        <translation>This contest: %1 %2</translation>
    </message>
    <message>
        <source>较早的记录（%1）</source>
        <translation>Earlier record (%1)</translation>
    </message>
    <message>
        <source>导出 CSV(&amp;E)…</source>
        <translation>&amp;Export CSV…</translation>
    </message>
    <message>
        <source>打印(&amp;P)…</source>
        <translation>&amp;Print…</translation>
    </message>
    <message>
        <source>另存为 PDF(&amp;F)…</source>
        <translation>Save as PD&amp;F…</translation>
    </message>
    <message>
        <source>清空(&amp;L)</source>
        <translation>C&amp;lear</translation>
    </message>
    <message>
        <source>导出用时记录</source>
        <translation>Export time record</translation>
    </message>
    <message>
        <source>无法保存 %1：%2</source>
        <translation>Could not save %1: %2</translation>
    </message>
    <message>
        <source>另存为 PDF</source>
        <translation>Save as PDF</translation>
    </message>
    <message>
        <source>清空用时记录</source>
        <translation>Clear time record</translation>
    </message>
    <message>
        <source>清空全部用时记录？现有的记录文件会另存一份带日期的备份。</source>
        <translation>Clear the whole time record? The present record file is kept as a dated copy.</translation>
    </message>
    <message>
        <source>已清空；原来的记录另存为 %1</source>
        <translation>Cleared; the earlier record was kept as %1</translation>
    </message>
    <message>
        <source>裁判签名：________&amp;nbsp;&amp;nbsp;日期：________</source>
        <translation>Adjudicator&apos;s signature: ________&amp;nbsp;&amp;nbsp;Date: ________</translation>
    </message>
    <message>
        <source>无法保存 PDF %1</source>
        <translation>Could not save the PDF %1</translation>
    </message>
    <message>
        <source>比赛</source>
        <translation>Contest</translation>
    </message>
    <message>
        <source>本场比赛或较早的一场，较早的记录只能查看</source>
        <translation>This contest or an earlier one; an earlier record can only be viewed</translation>
    </message>
    <message>
        <source>每次发言一行：顺序、环节、发言人、开始时间、规定时间、用时、超时和结果</source>
        <translation>One row per speech: order, segment, speaker, start, planned time, time used, overtime and result</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>选中表格中的所有行</source>
        <translation>Selects every row of the table</translation>
    </message>
    <message>
        <source>导出 CSV</source>
        <translation>Export CSV</translation>
    </message>
    <message>
        <source>把所显示的记录保存为 CSV 文件，可用电子表格打开</source>
        <translation>Saves the record shown as a CSV file, for a spreadsheet</translation>
    </message>
    <message>
        <source>打印</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>打印所显示的记录，附裁判签名栏</source>
        <translation>Prints the record shown, with a line for the adjudicator to sign</translation>
    </message>
    <message>
        <source>把所显示的记录按打印的样子保存为 PDF 文件</source>
        <translation>Saves the record shown as a PDF file, as it prints</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>清空本场的记录，原来的记录文件另存一份带日期的备份</source>
        <translation>Clears this contest&apos;s record; the old record file is kept as a dated copy</translation>
    </message>
    <message>
        <source>关闭用时记录窗口</source>
        <translation>Closes the time record window</translation>
    </message>
</context>
<context>
    <name>RemoteCommand</name>
    <message>
        <source>开始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>暂停/继续</source>
        <translation>Pause/continue</translation>
    </message>
    <message>
        <source>开始/暂停</source>
        <translation>Start/pause</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>复位</source>
        <translation>Rewind</translation>
    </message>
    <message>
        <source>下一环节</source>
        <translation>Next segment</translation>
    </message>
    <message>
        <source>上一环节</source>
        <translation>Previous segment</translation>
    </message>
    <message>
        <source>换边</source>
        <translation>Switch sides</translation>
    </message>
    <message>
        <source>全屏/恢复</source>
        <translation>Full screen/restore</translation>
    </message>
    <message>
        <source>消息</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>黑屏/恢复</source>
        <translation>Black screen/back</translation>
    </message>
    <message>
        <source>提问计时</source>
        <translation>Point of information</translation>
    </message>
</context>
<context>
    <name>RemoteCommandHelp</name>
    <message>
        <source>让正在运行的程序开始计时</source>
        <translation>start the turn in the running program</translation>
    </message>
    <message>
        <source>暂停计时，或继续</source>
        <translation>pause the turn, or continue it</translation>
    </message>
    <message>
        <source>开始计时，或暂停、继续</source>
        <translation>start the turn, or pause or continue it</translation>
    </message>
    <message>
        <source>停止计时</source>
        <translation>stop the turn</translation>
    </message>
    <message>
        <source>复位</source>
        <translation>reset the turn</translation>
    </message>
    <message>
        <source>赛程的下一环节</source>
        <translation>the contest&apos;s next segment</translation>
    </message>
    <message>
        <source>赛程的上一环节</source>
        <translation>the contest&apos;s previous segment</translation>
    </message>
    <message>
        <source>自由辩论：计时交给另一方</source>
        <translation>free debate: the clock to the other side</translation>
    </message>
    <message>
        <source>全屏，或恢复</source>
        <translation>full screen, or restore</translation>
    </message>
    <message>
        <source>给发言人显示一条消息（空文本即清除）</source>
        <translation>show the speaker a message (an empty text clears it)</translation>
    </message>
    <message>
        <source>演示模式：黑屏，或恢复</source>
        <translation>presentation mode: black screen, or back</translation>
    </message>
    <message>
        <source>开始 15 秒的提问计时，或结束它</source>
        <translation>a point of information&apos;s 15 seconds, or its end</translation>
    </message>
</context>
<context>
    <name>RemoteDialog</name>
    <message>
        <source>远程显示</source>
        <translation>Remote display</translation>
    </message>
    <message>
        <source>启用远程显示(&amp;E)</source>
        <translation>&amp;Enable remote display</translation>
    </message>
    <message>
        <source>允许局域网中的其他设备访问(&amp;L)</source>
        <translation>Allow other devices on the &amp;local network</translation>
    </message>
    <message>
        <source>遥控页（带令牌）：扫描这个码的人都能操控计时，只给主席或计时员扫描，用后可生成新令牌使它失效。</source>
        <translation>Remote control page (with the token): whoever scans this code can run the timer, so let only the chair or the timekeeper scan it; a new token afterwards makes it void.</translation>
    </message>
    <message>
        <source>手机等其他设备需要勾选“允许局域网中的其他设备访问”才能打开页面。</source>
        <translation>Phones and other devices can open the pages only with “Allow other devices on the local network” ticked.</translation>
    </message>
    <message>
        <source>尚无令牌</source>
        <translation>no token yet</translation>
    </message>
    <message>
        <source>已设置（只在生成时显示）</source>
        <translation>set (shown only when made)</translation>
    </message>
    <message>
        <source>生成新令牌(&amp;N)</source>
        <translation>&amp;New token</translation>
    </message>
    <message>
        <source>复制(&amp;C)</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>如 A 厅、302 教室（多个赛场时）</source>
        <translation>such as Hall A, Room 302 (with several halls)</translation>
    </message>
    <message>
        <source>未设置（总控的倒计时和通知不被接受）</source>
        <translation>not set (the director&apos;s countdowns and notices are refused)</translation>
    </message>
    <message>
        <source>••••（已设置，输入新密钥以更换）</source>
        <translation>•••• (set; type a new key to change it)</translation>
    </message>
    <message>
        <source>端口(&amp;P):</source>
        <translation>&amp;Port:</translation>
    </message>
    <message>
        <source>页面地址:</source>
        <translation>Page addresses:</translation>
    </message>
    <message>
        <source>控制令牌:</source>
        <translation>Control token:</translation>
    </message>
    <message>
        <source>遥控页:</source>
        <translation>Remote control page:</translation>
    </message>
    <message>
        <source>赛场名称(&amp;H):</source>
        <translation>&amp;Hall name:</translation>
    </message>
    <message>
        <source>赛事密钥(&amp;K):</source>
        <translation>Tournament &amp;key:</translation>
    </message>
    <message>
        <source>本次运行由命令行 --stage-port 在 127.0.0.1:%1 上提供远程显示，直到程序结束；这里的设置在下次启动时生效。</source>
        <translation>This run serves the remote display on 127.0.0.1:%1, as --stage-port on the command line asked, until the program ends; the settings here take effect at the next start.</translation>
    </message>
    <message>
        <source>启用远程显示</source>
        <translation>Enable remote view</translation>
    </message>
    <message>
        <source>在网页上显示计时，供观众的手机和大屏幕打开</source>
        <translation>Shows the timer on a web page, for the audience&apos;s phones and big screens</translation>
    </message>
    <message>
        <source>端口</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>远程显示的网页使用的端口</source>
        <translation>The port of the remote view&apos;s web page</translation>
    </message>
    <message>
        <source>允许局域网访问</source>
        <translation>Allow the local network</translation>
    </message>
    <message>
        <source>允许局域网中的其他设备打开页面；不勾选时只有本机可以打开</source>
        <translation>Lets other devices on the local network open the page; unchecked, only this computer can</translation>
    </message>
    <message>
        <source>控制令牌</source>
        <translation>Control token</translation>
    </message>
    <message>
        <source>遥控页和控制命令使用的令牌，只在生成时显示</source>
        <translation>The token of the remote page and the commands, shown only when it is made</translation>
    </message>
    <message>
        <source>复制令牌</source>
        <translation>Copy token</translation>
    </message>
    <message>
        <source>把新生成的令牌复制到剪贴板</source>
        <translation>Copies the new token to the clipboard</translation>
    </message>
    <message>
        <source>生成新令牌</source>
        <translation>New token</translation>
    </message>
    <message>
        <source>生成新的控制令牌，原来的令牌随即失效</source>
        <translation>Makes a new control token; the old one stops working</translation>
    </message>
    <message>
        <source>遥控页地址</source>
        <translation>Remote page address</translation>
    </message>
    <message>
        <source>主席或计时员在手机上遥控计时的页面地址，带令牌</source>
        <translation>The address, with the token, of the page the chair or timekeeper controls the timer from on a phone</translation>
    </message>
    <message>
        <source>赛场名称</source>
        <translation>Hall name</translation>
    </message>
    <message>
        <source>有多个赛场时这个赛场的名称，如 A 厅</source>
        <translation>This hall&apos;s name when there are several, such as Hall A</translation>
    </message>
    <message>
        <source>赛事密钥</source>
        <translation>Tournament key</translation>
    </message>
    <message>
        <source>与总控共用的密钥，输入后不再显示；留空则保留原来的密钥</source>
        <translation>The key shared with the director, never shown once typed; empty keeps the key before</translation>
    </message>
    <message>
        <source>保存并应用远程显示的设置</source>
        <translation>Saves and applies the remote view&apos;s settings</translation>
    </message>
    <message>
        <source>不保存，关闭窗口</source>
        <translation>Closes the window without saving</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>未读取 %1：%2</source>
        <translation>Not read %1: %2</translation>
    </message>
    <message>
        <source>它不是普通文件</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>它大于 %1 MiB</source>
        <translation>it is larger than %1 MiB</translation>
    </message>
</context>
<context>
    <name>SharedLibrary</name>
    <message>
        <source>%1无法加载：%2</source>
        <translation>%1 could not be loaded: %2</translation>
    </message>
    <message>
        <source>%1缺少 %2</source>
        <translation>%1 lacks %2</translation>
    </message>
</context>
<context>
    <name>ShortcutDialog</name>
    <message>
        <source>快捷键</source>
        <translation>Shortcut keys</translation>
    </message>
    <message>
        <source>全局快捷键（其他程序在前台时也有效）</source>
        <translation>Global shortcuts (they work while another program is in front, too)</translation>
    </message>
    <message>
        <source>此桌面上本程序无法设置全局快捷键。
%1</source>
        <translation>The program cannot set global shortcuts on this desktop.
%1</translation>
    </message>
    <message>
        <source>快捷键经由：%1。每个组合键都可以清除（即不用）。</source>
        <translation>Shortcuts through: %1. Each combination can be cleared (not used).</translation>
    </message>
    <message>
        <source>%1快捷键</source>
        <translation>%1 shortcut</translation>
    </message>
    <message>
        <source>按下组合键设定；Tab 移到下一项，Esc 关闭对话框</source>
        <translation>Press the combination to set it; Tab moves to the next, Esc closes the dialog</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>不用这个快捷键</source>
        <translation>Use no shortcut for this</translation>
    </message>
    <message>
        <source>%1：</source>
        <translation>%1:</translation>
    </message>
    <message>
        <source>翻页笔（演示遥控器）</source>
        <translation>Clicker (presentation remote)</translation>
    </message>
    <message>
        <source>选定的设备只控制计时器：它的按键不再送到其他程序（例如幻灯片），电脑自己的键盘照常使用。</source>
        <translation>The chosen device controls only the timer: its keys no longer reach other programs (the slides, say); the computer&apos;s own keyboard works as usual.</translation>
    </message>
    <message>
        <source>用翻页笔控制计时器(&amp;K)</source>
        <translation>Control the timer with a clic&amp;ker</translation>
    </message>
    <message>
        <source>选定的翻页笔只控制计时器</source>
        <translation>The chosen clicker controls only the timer</translation>
    </message>
    <message>
        <source>作为翻页笔的输入设备</source>
        <translation>The input device used as the clicker</translation>
    </message>
    <message>
        <source>%1（未连接）</source>
        <translation>%1 (not connected)</translation>
    </message>
    <message>
        <source>设备(&amp;D)：</source>
        <translation>&amp;Device:</translation>
    </message>
    <message>
        <source>%1：翻页笔按键</source>
        <translation>%1: clicker keys</translation>
    </message>
    <message>
        <source>按键名称，以空格分隔</source>
        <translation>Key names, separated by spaces</translation>
    </message>
    <message>
        <source>按键名称以空格分隔；接管后在翻页笔上按键，这里显示它的名称。</source>
        <translation>Key names are separated by spaces; once the device is taken over, press a key on the clicker and its name shows here.</translation>
    </message>
    <message>
        <source>保存快捷键设置并关闭</source>
        <translation>Save the shortcut settings and close</translation>
    </message>
    <message>
        <source>放弃更改并关闭（Esc）</source>
        <translation>Drop the changes and close (Esc)</translation>
    </message>
    <message>
        <source>%1 不能用作全局快捷键（%2）：请用字母、数字、F1–F24、方向键、翻页键等，可加 Ctrl、Alt、Shift、Meta。</source>
        <translation>%1 cannot be a global shortcut (%2): use letters, digits, F1–F24, arrow keys, page keys and the like, with Ctrl, Alt, Shift or Meta if you wish.</translation>
    </message>
    <message>
        <source>%1 同时用于“%2”和“%3”：一个组合键只能用于一个命令。</source>
        <translation>%1 is set for both “%2” and “%3”: a combination can serve one command only.</translation>
    </message>
    <message>
        <source>翻页笔按键“%1”（%2）不是已知的按键名称，例如 下翻页、B、F5。</source>
        <translation>The clicker key “%1” (%2) is not a known key name, such as B or F5.</translation>
    </message>
    <message>
        <source>翻页笔按键 %1 同时用于“%2”和“%3”。</source>
        <translation>The clicker key %1 is set for both “%2” and “%3”.</translation>
    </message>
    <message>
        <source>要用翻页笔控制计时器，请先选择设备。</source>
        <translation>To control the timer with a clicker, choose the device first.</translation>
    </message>
    <message>
        <source>刚按下的键：%1</source>
        <translation>Key just pressed: %1</translation>
    </message>
</context>
<context>
    <name>Shortcuts</name>
    <message>
        <source>KDE 全局快捷键服务</source>
        <translation>KDE global shortcut service</translation>
    </message>
    <message>
        <source>KDE 全局快捷键服务没有回应：%1</source>
        <translation>The KDE global shortcut service does not answer: %1</translation>
    </message>
    <message>
        <source>桌面门户（GlobalShortcuts）</source>
        <translation>Desktop portal (GlobalShortcuts)</translation>
    </message>
    <message>
        <source>此桌面的门户不提供全局快捷键（%1）。</source>
        <translation>This desktop&apos;s portal offers no global shortcuts (%1).</translation>
    </message>
    <message>
        <source>桌面门户没有建立快捷键会话。</source>
        <translation>The desktop portal did not open a shortcut session.</translation>
    </message>
    <message>
        <source>在桌面的对话框中取消了快捷键。</source>
        <translation>The shortcuts were cancelled in the desktop&apos;s dialog.</translation>
    </message>
    <message>
        <source>桌面门户没有设置快捷键。</source>
        <translation>The desktop portal did not set the shortcuts.</translation>
    </message>
    <message>
        <source>在桌面的键盘设置中为这些命令设置快捷键：</source>
        <translation>Give these commands shortcuts in the desktop&apos;s keyboard settings:</translation>
    </message>
    <message>
        <source>X11 键盘抓取</source>
        <translation>X11 keyboard grab</translation>
    </message>
    <message>
        <source>与 X 服务器的连接已断开。</source>
        <translation>The connection to the X server was lost.</translation>
    </message>
</context>
<context>
    <name>Sound</name>
    <message>
        <source>声音库</source>
        <translation>The sound library</translation>
    </message>
    <message>
        <source>不是普通文件</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>大于 %1 MiB</source>
        <translation>larger than %1 MiB</translation>
    </message>
</context>
<context>
    <name>Speech</name>
    <message>
        <source>Qt 的 speechd 语音插件未安装</source>
        <translation>Qt&apos;s speechd speech plugin is not installed</translation>
    </message>
    <message>
        <source>无法朗读提示：没有可用的语音服务（speech-dispatcher）。提示照常以声音给出。</source>
        <translation>Cannot read the cues aloud: no speech service (speech-dispatcher). The cues still sound as usual.</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>语音服务没有%1的语音</source>
        <translation>The speech service has no %1 voice</translation>
    </message>
</context>
<context>
    <name>SpeechDialog</name>
    <message>
        <source>朗读设置</source>
        <translation>Speech settings</translation>
    </message>
    <message>
        <source>语速(&amp;R)：</source>
        <translation>&amp;Rate:</translation>
    </message>
    <message>
        <source>语速</source>
        <translation>Rate</translation>
    </message>
    <message>
        <source>朗读提示的语速，-10 最慢，0 为语音服务的默认，10 最快</source>
        <translation>The rate of the spoken cues, from -10 (slowest) through 0 (the speech service&apos;s default) to 10 (fastest)</translation>
    </message>
    <message>
        <source>音量(&amp;V)：</source>
        <translation>&amp;Volume:</translation>
    </message>
    <message>
        <source>音量</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>朗读提示的音量，0 到 100</source>
        <translation>The volume of the spoken cues, from 0 to 100</translation>
    </message>
    <message>
        <source>试听(&amp;T)</source>
        <translation>&amp;Try</translation>
    </message>
    <message>
        <source>试听</source>
        <translation>Try</translation>
    </message>
    <message>
        <source>以所选的语速和音量朗读一句示例</source>
        <translation>Speaks a sample at the rate and volume chosen</translation>
    </message>
    <message>
        <source>注意，计时即将结束！</source>
        <translation>Attention, time is almost up!</translation>
    </message>
    <message>
        <source>保存语速和音量</source>
        <translation>Saves the rate and volume</translation>
    </message>
    <message>
        <source>不保存，关闭窗口</source>
        <translation>Closes the window without saving</translation>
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
    <name>Stage</name>
    <message>
        <source>网页服务库</source>
        <translation>The web server library</translation>
    </message>
    <message>
        <source>远程显示无法使用端口 %1：%2</source>
        <translation>The remote display cannot use port %1: %2</translation>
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
        <translation>Timer window opacity</translation>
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
    Contest “%1” in use: its segment sets the times, counting, overtime, texts and sounds. Changes here last for this segment; OK does not store them.</translation>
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
        <source>窗口使用的语言，重新启动后生效</source>
        <translation>The language of the windows, taken at the next start</translation>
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
        <translation>Date fo&amp;nt...</translation>
    </message>
    <message>
        <source>演示模式(&amp;Y)</source>
        <translation>&amp;Presentation mode</translation>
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
        <translation>&amp;Contest…</translation>
    </message>
    <message>
        <source>赛事总览(&amp;Z)…</source>
        <translation>To&amp;urnament overview…</translation>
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
    <message>
        <source>朗读设置(&amp;V)…</source>
        <translation>&amp;Voice settings…</translation>
    </message>
    <message>
        <source>■ 受保护</source>
        <translation>■ Protected</translation>
    </message>
</context>
<context>
    <name>TwoSideTurn</name>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1、%2</source>
        <translation>%1 and %2</translation>
    </message>
</context>
<context>
    <name>TwoSides</name>
    <message>
        <source>正方</source>
        <translation>Affirmative</translation>
    </message>
    <message>
        <source>反方</source>
        <translation>Negative</translation>
    </message>
    <message>
        <source>%1时间到</source>
        <translation>%1: time is up</translation>
    </message>
</context>
<context>
    <name>contest</name>
    <message>
        <source>第 %1 行第 %2 列</source>
        <translation>line %1, column %2</translation>
    </message>
    <message>
        <source>%1的“%2”应是文字</source>
        <translation>%1: “%2” should be text</translation>
    </message>
    <message>
        <source>%1的“%2”应是 true 或 false</source>
        <translation>%1: “%2” should be true or false</translation>
    </message>
    <message>
        <source>%1的“%2”不是一个时间（分:秒，或时:分:秒）</source>
        <translation>%1: “%2” is not a time (m:ss or h:mm:ss)</translation>
    </message>
    <message>
        <source>%1的“%2”应是一列时段 [&quot;0:00-1:00&quot;, …]</source>
        <translation>%1: “%2” should be a list of spans [&quot;0:00-1:00&quot;, …]</translation>
    </message>
    <message>
        <source>%1的“%2”中的“%3”不是一个时段（开始-结束）</source>
        <translation>%1: “%3” in “%2” is not a span (start-end)</translation>
    </message>
    <message>
        <source>%1的“%2”的“%3”应是文字</source>
        <translation>%1: “%3” of “%2” should be text</translation>
    </message>
    <message>
        <source>%1的“%2”没有文字</source>
        <translation>%1: “%2” has no text</translation>
    </message>
    <message>
        <source>%1的“speak”应是要朗读的文字或 true</source>
        <translation>%1: “speak” should be the text to speak, or true</translation>
    </message>
    <message>
        <source>%1的“sides”应是一个对象 {…}</source>
        <translation>%1: “sides” should be an object {…}</translation>
    </message>
    <message>
        <source>%1的双方</source>
        <translation>%1, the sides</translation>
    </message>
    <message>
        <source>%1的“names”应是两个名称</source>
        <translation>%1: “names” should be two names</translation>
    </message>
    <message>
        <source>%1的“budget”应是一个时间或两个时间</source>
        <translation>%1: “budget” should be one time or two</translation>
    </message>
    <message>
        <source>%1没有时间（budget）</source>
        <translation>%1: no time (budget)</translation>
    </message>
    <message>
        <source>%1的时间合计超过一天</source>
        <translation>%1: the times add up to more than a day</translation>
    </message>
    <message>
        <source>%1的“first”应是 0、1 或一方的名称</source>
        <translation>%1: “first” should be 0, 1 or a side&apos;s name</translation>
    </message>
    <message>
        <source>%1的提示太多</source>
        <translation>%1: too many cues</translation>
    </message>
    <message>
        <source>%1的第 %2 个提示</source>
        <translation>%1, cue %2</translation>
    </message>
    <message>
        <source>%1应是一个对象 {…}</source>
        <translation>%1 should be an object {…}</translation>
    </message>
    <message>
        <source>%1应有 before（剩余时间）</source>
        <translation>%1 should have “before” (the time left)</translation>
    </message>
    <message>
        <source>%1的颜色应是 green、amber、red 或 #RRGGBB</source>
        <translation>%1: the colour should be green, amber, red or #RRGGBB</translation>
    </message>
    <message>
        <source>第 %1 个环节应是一个对象 {…}</source>
        <translation>Segment %1 should be an object {…}</translation>
    </message>
    <message>
        <source>第 %1 个环节</source>
        <translation>Segment %1</translation>
    </message>
    <message>
        <source>%1没有名称（name）</source>
        <translation>%1: no name (name)</translation>
    </message>
    <message>
        <source>第 %1 个环节（%2）</source>
        <translation>Segment %1 (%2)</translation>
    </message>
    <message>
        <source>%1的准备时间“%2”不在“pools”中</source>
        <translation>%1: the preparation time “%2” is not in “pools”</translation>
    </message>
    <message>
        <source>%1是准备时间：时间取自“pools”，不应有 standard 或 sides</source>
        <translation>%1 is preparation time: its time comes from “pools”, so it should have no standard or sides</translation>
    </message>
    <message>
        <source>%1没有标准时间（standard）</source>
        <translation>%1: no standard time (standard)</translation>
    </message>
    <message>
        <source>%1的“count”应是 down 或 up</source>
        <translation>%1: “count” should be down or up</translation>
    </message>
    <message>
        <source>%1的“qualify”应是两个时间 [&quot;最短&quot;, &quot;最长&quot;]</source>
        <translation>%1: “qualify” should be two times [&quot;shortest&quot;, &quot;longest&quot;]</translation>
    </message>
    <message>
        <source>%1的“qualify”</source>
        <translation>%1, “qualify”</translation>
    </message>
    <message>
        <source>%1的“cues”应是一个列表 […]</source>
        <translation>%1: “cues” should be a list […]</translation>
    </message>
    <message>
        <source>%1应有 before 或 after 中的一个</source>
        <translation>%1 should have one of before and after</translation>
    </message>
    <message>
        <source>%1在开始之前</source>
        <translation>%1 comes before the start</translation>
    </message>
    <message>
        <source>%1的“bells”应是 1 到 %2 的整数</source>
        <translation>%1: “bells” should be a whole number from 1 to %2</translation>
    </message>
    <message>
        <source>赛程文件 %1：%2</source>
        <translation>Format file %1: %2</translation>
    </message>
    <message>
        <source>文件太大，不是赛程文件</source>
        <translation>the file is too large to be a format file</translation>
    </message>
    <message>
        <source>应是一个对象 {…}</source>
        <translation>should be an object {…}</translation>
    </message>
    <message>
        <source>赛程</source>
        <translation>Contest</translation>
    </message>
    <message>
        <source>没有名称（name）</source>
        <translation>no name (name)</translation>
    </message>
    <message>
        <source>“pools”应是一个对象 {&quot;名称&quot;: &quot;时间&quot;, …}</source>
        <translation>“pools” should be an object {&quot;name&quot;: &quot;time&quot;, …}</translation>
    </message>
    <message>
        <source>准备时间</source>
        <translation>Preparation time</translation>
    </message>
    <message>
        <source>没有环节（segments）</source>
        <translation>no segments (segments)</translation>
    </message>
    <message>
        <source>环节太多</source>
        <translation>too many segments</translation>
    </message>
    <message>
        <source>无法读取赛程文件 %1：%2</source>
        <translation>Could not read the format file %1: %2</translation>
    </message>
    <message>
        <source>无法保存赛程文件 %1：%2</source>
        <translation>Could not save the format file %1: %2</translation>
    </message>
    <message>
        <source>%1 与已有的赛程“%2”（%3）相同，没有再导入一份</source>
        <translation>%1 is the same as the contest “%2” (%3) already there: not imported again</translation>
    </message>
    <message>
        <source>“%1”是随程序提供的赛程，不能删除；可以编辑它的副本。</source>
        <translation>“%1” comes with the program and cannot be deleted; you can edit a copy of it.</translation>
    </message>
    <message>
        <source>无法删除赛程文件 %1</source>
        <translation>Could not delete the format file %1</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>环节</source>
        <translation>Segment</translation>
    </message>
    <message>
        <source>发言人</source>
        <translation>Speaker</translation>
    </message>
    <message>
        <source>开始时刻</source>
        <translation>Started</translation>
    </message>
    <message>
        <source>计划用时</source>
        <translation>Planned</translation>
    </message>
    <message>
        <source>实际用时</source>
        <translation>Used</translation>
    </message>
    <message>
        <source>其中超时</source>
        <translation>Of it overtime</translation>
    </message>
    <message>
        <source>超出(-为不足)</source>
        <translation>Over (- under)</translation>
    </message>
    <message>
        <source>到达提示</source>
        <translation>Cue reached</translation>
    </message>
    <message>
        <source>发言次数</source>
        <translation>Speeches</translation>
    </message>
    <message>
        <source>准备用时</source>
        <translation>Preparation used</translation>
    </message>
    <message>
        <source>资格</source>
        <translation>Qualified</translation>
    </message>
    <message>
        <source>时间到</source>
        <translation>Time up</translation>
    </message>
    <message>
        <source>超时结束</source>
        <translation>Overtime over</translation>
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
        <source>合格</source>
        <translation>Qualified</translation>
    </message>
    <message>
        <source>不合格</source>
        <translation>Not qualified</translation>
    </message>
    <message>
        <source>不足 %1（差 %2）</source>
        <translation>under %1 (short by %2)</translation>
    </message>
    <message>
        <source>超过 %1（多 %2）</source>
        <translation>over %1 (by %2)</translation>
    </message>
    <message>
        <source>用时记录</source>
        <translation>Time record</translation>
    </message>
    <message>
        <source>无法读取用时记录 %1</source>
        <translation>Could not read the time record %1</translation>
    </message>
    <message>
        <source>%1 不是用时记录</source>
        <translation>%1 is not a time record</translation>
    </message>
    <message>
        <source>用时记录 %1 第 %2 行已损坏</source>
        <translation>The time record %1 is damaged in line %2</translation>
    </message>
    <message>
        <source>无法将用时记录 %1 改名保留为 %2</source>
        <translation>Could not keep the time record %1 under the name %2</translation>
    </message>
    <message>
        <source>无法将用时记录 %1 另存为 %2，没有清空</source>
        <translation>Could not keep the time record %1 as %2: it was not cleared</translation>
    </message>
    <message>
        <source>用时记录 %1 无法读取，也未能改名保留：新的记录没有保存到它上面</source>
        <translation>The time record %1 cannot be read nor kept under another name: the new record was not saved over it</translation>
    </message>
    <message>
        <source>无法保存用时记录 %1：%2</source>
        <translation>Could not save the time record %1: %2</translation>
    </message>
    <message>
        <source>%1 应是 %2 到 %3 的整数</source>
        <translation>%1 should be a whole number from %2 to %3</translation>
    </message>
    <message>
        <source>%1 应是 true 或 false</source>
        <translation>%1 should be true or false</translation>
    </message>
    <message>
        <source>phase 不是计时的状态</source>
        <translation>phase is not a state of the clock</translation>
    </message>
    <message>
        <source>prompt 应是文字</source>
        <translation>prompt should be text</translation>
    </message>
    <message>
        <source>%1 应有两方的值</source>
        <translation>%1 should have both sides&apos; values</translation>
    </message>
    <message>
        <source>不是 JSON 对象</source>
        <translation>not a JSON object</translation>
    </message>
    <message>
        <source>版本不是 %1</source>
        <translation>the version is not %1</translation>
    </message>
    <message>
        <source>使用中的赛程</source>
        <translation>the contest in use</translation>
    </message>
    <message>
        <source>file 应是文字</source>
        <translation>file should be text</translation>
    </message>
    <message>
        <source>待应用的赛程</source>
        <translation>the contest waiting to apply</translation>
    </message>
    <message>
        <source>started 应是 HH:mm:ss</source>
        <translation>started should be HH:mm:ss</translation>
    </message>
    <message>
        <source>record 已损坏</source>
        <translation>record is damaged</translation>
    </message>
    <message>
        <source>marks 已损坏</source>
        <translation>marks is damaged</translation>
    </message>
    <message>
        <source>无法读取赛程进度 %1：%2</source>
        <translation>Could not read the contest progress %1: %2</translation>
    </message>
    <message>
        <source>赛程进度 %1 已损坏：%2</source>
        <translation>The contest progress %1 is damaged: %2</translation>
    </message>
    <message>
        <source>无法删除赛程进度 %1</source>
        <translation>Could not delete the contest progress %1</translation>
    </message>
    <message>
        <source>无法保存赛程进度 %1：%2</source>
        <translation>Could not save the contest progress %1: %2</translation>
    </message>
    <message>
        <source>双方时间到</source>
        <translation>Both sides: time is up</translation>
    </message>
    <message>
        <source>准备时间“%1”</source>
        <translation>Preparation time “%1”</translation>
    </message>
    <message>
        <source>准备时间“%1”没有时间（time）</source>
        <translation>Preparation time “%1”: no time (time)</translation>
    </message>
    <message>
        <source>时间到了！</source>
        <translation>Time is up!</translation>
    </message>
    <message>
        <source>已达到最长超时！</source>
        <translation>Maximum overtime reached!</translation>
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
    <name>halls</name>
    <message>
        <source>本机没有运行 avahi-daemon：不自动查找赛场，只使用手动输入的赛场列表。</source>
        <translation>avahi-daemon is not running here: halls are not found by themselves; only the list typed in is used.</translation>
    </message>
    <message>
        <source>avahi-daemon 拒绝了请求（%1）：只使用手动输入的赛场列表。</source>
        <translation>avahi-daemon refused the request (%1): only the list typed in is used.</translation>
    </message>
    <message>
        <source>未设置赛事密钥</source>
        <translation>no tournament key set</translation>
    </message>
    <message>
        <source>倒计时应为 1 秒到 24 小时</source>
        <translation>the countdown should be 1 second to 24 hours</translation>
    </message>
    <message>
        <source>不明的指令</source>
        <translation>unknown instruction</translation>
    </message>
    <message>
        <source>通知发送中</source>
        <translation>notice being sent</translation>
    </message>
    <message>
        <source>通知已送达</source>
        <translation>notice delivered</translation>
    </message>
    <message>
        <source>通知未送达：应答不是计时软件的</source>
        <translation>notice not delivered: the answer is not the timer&apos;s</translation>
    </message>
    <message>
        <source>通知被拒绝：%1</source>
        <translation>notice refused: %1</translation>
    </message>
    <message>
        <source>通知未送达：%1</source>
        <translation>notice not delivered: %1</translation>
    </message>
    <message>
        <source>不是计时软件的远程显示（HTTP %1）</source>
        <translation>not the timer&apos;s remote display (HTTP %1)</translation>
    </message>
    <message>
        <source>事件过长</source>
        <translation>event too long</translation>
    </message>
    <message>
        <source>连接中断（无数据）</source>
        <translation>connection lost (no data)</translation>
    </message>
    <message>
        <source>连接中断</source>
        <translation>connection lost</translation>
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
<context>
    <name>settings</name>
    <message>
        <source>注意，计时即将结束！</source>
        <translation>Attention, time is almost up!</translation>
    </message>
    <message>
        <source>时间到了！</source>
        <translation>Time is up!</translation>
    </message>
    <message>
        <source>已达到最长超时！</source>
        <translation>Maximum overtime reached!</translation>
    </message>
</context>
<context>
    <name>tournament</name>
    <message>
        <source>IPv6 地址应写作 [地址]:端口</source>
        <translation>an IPv6 address is written [address]:port</translation>
    </message>
    <message>
        <source>“%1”不是 IPv6 地址</source>
        <translation>“%1” is not an IPv6 address</translation>
    </message>
    <message>
        <source>缺少端口（应写作 地址:端口）</source>
        <translation>no port (write address:port)</translation>
    </message>
    <message>
        <source>“%1”不是有效的 IPv4 地址</source>
        <translation>“%1” is not a valid IPv4 address</translation>
    </message>
    <message>
        <source>“%1”不是有效的主机名</source>
        <translation>“%1” is not a valid host name</translation>
    </message>
    <message>
        <source>端口“%1”应为 1–65535</source>
        <translation>the port “%1” should be 1–65535</translation>
    </message>
    <message>
        <source>%1 已在列表中</source>
        <translation>%1 is in the list already</translation>
    </message>
    <message>
        <source>第 %1 行：%2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <source>字段 %1 无效</source>
        <translation>field %1 is not valid</translation>
    </message>
    <message>
        <source>应答不是状态（JSON 对象）</source>
        <translation>the answer is not a state (a JSON object)</translation>
    </message>
    <message>
        <source>状态缺少时间</source>
        <translation>the state has no time</translation>
    </message>
    <message>
        <source>环节序号超出环节数</source>
        <translation>the segment number is past the number of segments</translation>
    </message>
    <message>
        <source>本场地未设置赛事密钥</source>
        <translation>this hall has no tournament key set</translation>
    </message>
    <message>
        <source>签名无效（赛事密钥不符）</source>
        <translation>signature not valid (the tournament key differs)</translation>
    </message>
    <message>
        <source>未知的通知类型</source>
        <translation>unknown kind of notice</translation>
    </message>
    <message>
        <source>通知缺少随机数</source>
        <translation>the notice has no nonce</translation>
    </message>
    <message>
        <source>通知的签发时间与本机时钟相差过大</source>
        <translation>the notice&apos;s time is too far from this machine&apos;s clock</translation>
    </message>
    <message>
        <source>倒计时的结束时间无效</source>
        <translation>the countdown&apos;s end is not valid</translation>
    </message>
    <message>
        <source>通知已收到过（重放）</source>
        <translation>notice received already (replayed)</translation>
    </message>
    <message>
        <source>连接中</source>
        <translation>connecting</translation>
    </message>
    <message>
        <source>连接中断</source>
        <translation>connection lost</translation>
    </message>
</context>
</TS>
