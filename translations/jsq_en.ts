<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>FormatEditor</name>
    <message>
        <source>赛程名称</source>
        <translation>Format name</translation>
    </message>
    <message>
        <source>赛程列表中显示的名称</source>
        <translation>The name shown in the list of formats</translation>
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
        <source>添加环节</source>
        <translation>Add segment</translation>
    </message>
    <message>
        <source>在所选环节之后添加一个环节</source>
        <translation>Adds a segment after the chosen one</translation>
    </message>
    <message>
        <source>删除环节</source>
        <translation>Remove segment</translation>
    </message>
    <message>
        <source>删除所选的环节</source>
        <translation>Removes the chosen segment</translation>
    </message>
    <message>
        <source>添加提示</source>
        <translation>Add cue</translation>
    </message>
    <message>
        <source>为所选环节添加一条提示</source>
        <translation>Adds a cue to the chosen segment</translation>
    </message>
    <message>
        <source>删除提示</source>
        <translation>Remove cue</translation>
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
        <source>一方</source>
        <translation>one side</translation>
    </message>
    <message>
        <source>另一方</source>
        <translation>the other side</translation>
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
        <source>先发言</source>
        <translation>Speaks first</translation>
    </message>
    <message>
        <source>自由辩论中先发言的一方</source>
        <translation>The side that speaks first in the free debate</translation>
    </message>
    <message>
        <source>每次发言最长</source>
        <translation>Longest single speech</translation>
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
        <translation>Checks and saves the format</translation>
    </message>
    <message>
        <source>不保存，关闭窗口</source>
        <translation>Closes the window without saving</translation>
    </message>
    <message>
        <source>删除赛程</source>
        <translation>Delete format</translation>
    </message>
    <message>
        <source>删除这个赛程文件；内置的赛程不能删除</source>
        <translation>Deletes this format&apos;s file; a built-in format cannot be deleted</translation>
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
        <source>在表单中编辑环节、提示和自由辩论</source>
        <translation>Edit the segments, cues and free debate in a form</translation>
    </message>
    <message>
        <source>直接编辑赛程文件的 JSON 文本</source>
        <translation>Edit the format file's JSON text directly</translation>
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
    <name>RecordDialog</name>
    <message>
        <source>比赛</source>
        <translation>Contest</translation>
    </message>
    <message>
        <source>本场比赛或较早的一场，较早的记录只能查看</source>
        <translation>This contest or an earlier one; an earlier record can only be viewed</translation>
    </message>
    <message>
        <source>用时记录</source>
        <translation>Time record</translation>
    </message>
    <message>
        <source>每次发言一行：顺序、环节、发言人、开始时间、规定时间、用时、超时和结果</source>
        <translation>One row per speech: order, segment, speaker, start, planned time, time used, overtime and result</translation>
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
        <source>另存为 PDF</source>
        <translation>Save as PDF</translation>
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
    <message>
        <source>全选</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>选中表格中的所有行</source>
        <translation>Selects every row of the table</translation>
    </message>
</context>
<context>
    <name>RemoteDialog</name>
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
    <message>
        <source>朗读设置(&amp;V)…</source>
        <translation>&amp;Voice settings…</translation>
    </message>
</context>
</TS>
