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
  F  full screen    H  leave full screen
  T  setup          A  about              X  exit
In the timer window also G (the programme window), V (free debate: the clock to the other side),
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
        <translation>%1. It was kept under the name %2; the programme was not taken up again.</translation>
    </message>
    <message>
        <source>%1。无法将它改名保留，赛程没有恢复。</source>
        <translation>%1. It could not be kept under another name; the programme was not taken up again.</translation>
    </message>
    <message>
        <source> · 准备时间剩余：%1</source>
        <translation> · preparation left: %1</translation>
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
        <translation>□ Points open</translation>
    </message>
    <message>
        <source>提问 %1</source>
        <translation>Point %1</translation>
    </message>
    <message>
        <source>已暂停，按继续接着计时</source>
        <translation>paused: press Continue to go on</translation>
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
        <translation>Resumed: segment %1 “%2”, %3 used, %4</translation>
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
        <translation>Programme</translation>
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
        <translation>Import programme</translation>
    </message>
    <message>
        <source>赛程文件 (*.json)</source>
        <translation>Programme files (*.json)</translation>
    </message>
    <message>
        <source>导出赛程</source>
        <translation>Export programme</translation>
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
        <translation>No next segment (or no programme in use).</translation>
    </message>
    <message>
        <source>没有上一环节（或没有使用赛程）。</source>
        <translation>No previous segment (or no programme in use).</translation>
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
        <source>%1年%2月%3日</source>
        <translation>%2/%3/%1</translation>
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
        <translation>Reset</translation>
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
        <translation>Full screen/back</translation>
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
        <translation>the programme&apos;s next segment</translation>
    </message>
    <message>
        <source>赛程的上一环节</source>
        <translation>the programme&apos;s previous segment</translation>
    </message>
    <message>
        <source>自由辩论：计时交给另一方</source>
        <translation>free debate: the clock to the other side</translation>
    </message>
    <message>
        <source>全屏，或恢复</source>
        <translation>full screen, or back</translation>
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
</TS>
