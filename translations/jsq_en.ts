<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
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
        <source>%1年%2月%3日</source>
        <translation>%3/%2/%1</translation>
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
</TS>
