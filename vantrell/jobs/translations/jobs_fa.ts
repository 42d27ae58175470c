<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fa_IR">
<context>
    <name>DialogCheckToolChange</name>
    <message>
        <source>Tool-State</source>
        <translation>وضعیت ابزار</translation>
    </message>
    <message>
        <source>Unbekannter Werkzeugwechsler Status. 
 Wälen sie den derzeitigen Status</source>
        <translation>وضعیت تعویض‌گر ابزار نامشخص است. 
 وضعیت فعلی را انتخاب کنید</translation>
    </message>
    <message>
        <source>Werkzeug in der Kasette</source>
        <translation>ابزار در مخزن است</translation>
    </message>
    <message>
        <source>Werkzeug noch eingespannt</source>
        <translation>ابزار هنوز بسته شده است</translation>
    </message>
    <message>
        <source>Tool changer</source>
        <translation>تعویض‌کن ابزار</translation>
    </message>
</context>
<context>
    <name>DialogInterpreter</name>
    <message>
        <source>Weiter</source>
        <translation>ادامه</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>ورودی</translation>
    </message>
</context>
<context>
    <name>GPManualToolChange</name>
    <message>
        <source>Manueller Werkzeugwechsel</source>
        <translation>تعویض دستی ابزار</translation>
    </message>
    <message>
        <source>&lt;p&gt;Spannen sie das Fräswerkzeug T0 ein&lt;/p&gt;&lt;p&gt;&lt;br /&gt;&lt;/p&gt;&lt;p&gt;Weiter wenn sie das Tool gewechselt haben.&lt;/p&gt;</source>
        <translation>&lt;p&gt;ابزار فرز T0 را ببندید&lt;/p&gt;&lt;p&gt;&lt;br /&gt;&lt;/p&gt;&lt;p&gt;پس از تعویض ابزار، ادامه دهید.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Weiter</source>
        <translation>ادامه</translation>
    </message>
</context>
<context>
    <name>GRBL::Message::GrblBrowserMessage</name>
    <message>
        <source>%1 (not sent: no value from %2)</source>
        <translation>⁨%1⁩ (ارسال نشد: %2 مقداری نداد)</translation>
    </message>
    <message>
        <source>%1 (not sent: it holds a character the controller cannot read)</source>
        <translation>⁨%1⁩ (ارسال نشد: نویسه‌ای دارد که کنترلر نمی‌تواند بخواند)</translation>
    </message>
    <message>
        <source>%1 (not sent: %2 is a word this machine does not take)</source>
        <translation>⁨%1⁩ (ارسال نشد: %2 کلمه‌ای است که این دستگاه نمی‌پذیرد)</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>خط %1: %2</translation>
    </message>
</context>
<context>
    <name>GcodeBrowser</name>
    <message>
        <source>Start at Line</source>
        <translation>شروع از خط</translation>
    </message>
    <message>
        <source>Auto Scroll</source>
        <translation>پیمایش خودکار</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>آخرین</translation>
    </message>
    <message>
        <source>gesendet</source>
        <translation>ارسال شد</translation>
    </message>
    <message>
        <source>error</source>
        <translation>خطا</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>جستجو</translation>
    </message>
</context>
<context>
    <name>JobStartCheck</name>
    <message>
        <source>%1 changes the tool (M6), which the controller refuses while tool change is switched off:
%2
Switch on &quot;Activate Toolchange&quot; in the settings (tab Gcode) to run this program.</source>
        <translation>⁨%1⁩ ابزار را عوض می‌کند (M6)، که کنترلر تا وقتی تعویض ابزار خاموش است آن را نمی‌پذیرد:
%2
برای اجرای این برنامه «فعال‌سازی تعویض ابزار» را در تنظیمات (زبانه جی‌کد) روشن کنید.</translation>
    </message>
    <message>
        <source>%1 asks for tool T%2, which the tool library does not hold:
%3</source>
        <translation>⁨%1⁩ ابزار T%2 را می‌خواهد که در کتابخانه ابزار نیست:
%3</translation>
    </message>
    <message>
        <source>Add tool %1 in the settings (tab Gcode, &quot;Add Tool&quot;) to run this program.</source>
        <translation>برای اجرای این برنامه ابزار %1 را در تنظیمات (زبانه جی‌کد، «افزودن ابزار») اضافه کنید.</translation>
    </message>
    <message>
        <source>Add tools %1 in the settings (tab Gcode, &quot;Add Tool&quot;) to run this program.</source>
        <translation>برای اجرای این برنامه ابزارهای %1 را در تنظیمات (زبانه جی‌کد، «افزودن ابزار») اضافه کنید.</translation>
    </message>
    <message>
        <source>Line %1 of the pre G-code</source>
        <translation>خط %1 از جی‌کد پیش از برنامه</translation>
    </message>
    <message>
        <source>Line %1</source>
        <translation>خط %1</translation>
    </message>
    <message>
        <source>Line %1 of the post G-code</source>
        <translation>خط %1 از جی‌کد پس از برنامه</translation>
    </message>
</context>
<context>
    <name>JogState</name>
    <message>
        <source>Jog target exceeds machine travel</source>
        <translation>مقصد جابجایی بیرون از محدوده‌ی حرکت دستگاه است</translation>
    </message>
    <message>
        <source>Jogging is possible only while the machine is idle</source>
        <translation>جابجایی دستی فقط وقتی ممکن است که دستگاه بیکار باشد</translation>
    </message>
</context>
<context>
    <name>Jogger</name>
    <message>
        <source>Touch Off - at the material surface</source>
        <translation>تماس با سطح قطعه‌کار</translation>
    </message>
    <message>
        <source>Lower the end mill to the surface with the jog slider - the speed of the Z head is adjusted by the distance from the center of the slider. Please note: it may take a second until your head accelerates to the desired velocity.</source>
        <translation>فرز انگشتی را با لغزندهٔ حرکت تا سطح پایین بیاورید - سرعت محور Z با فاصله از مرکز لغزنده تنظیم می‌شود. توجه: ممکن است یک ثانیه طول بکشد تا سر به سرعت دلخواه برسد.</translation>
    </message>
    <message>
        <source>&lt;!DOCTYPE HTML PUBLIC &quot;-//W3C//DTD HTML 4.0//EN&quot; &quot;http://www.w3.org/TR/REC-html40/strict.dtd&quot;&gt;
&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;style type=&quot;text/css&quot;&gt;
p, li { white-space: pre-wrap; }
&lt;/style&gt;&lt;/head&gt;&lt;body&gt;
&lt;p&gt;Please postion your workpiece and touch off with the end mill at the part surface. Click confirm to start the milling process. Optionally change  the workpiece position.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;!DOCTYPE HTML PUBLIC &quot;-//W3C//DTD HTML 4.0//EN&quot; &quot;http://www.w3.org/TR/REC-html40/strict.dtd&quot;&gt;
&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;style type=&quot;text/css&quot;&gt;
p, li { white-space: pre-wrap; }
&lt;/style&gt;&lt;/head&gt;&lt;body&gt;
&lt;p&gt;لطفاً قطعه‌کار را در جای خود قرار دهید و با فرز انگشتی سطح قطعه را لمس کنید. برای شروع فرزکاری روی تأیید کلیک کنید. در صورت تمایل موقعیت قطعه‌کار را تغییر دهید.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Workpiece Position</source>
        <translation>موقعیت قطعه‌کار</translation>
    </message>
    <message>
        <source>Enter the X coordinate of your part.</source>
        <translation>مختصات X قطعه را وارد کنید.</translation>
    </message>
    <message>
        <source>Shows the range of possible coordinate values</source>
        <translation>بازهٔ مقادیر ممکن مختصات را نشان می‌دهد</translation>
    </message>
    <message>
        <source>to</source>
        <translation>تا</translation>
    </message>
    <message>
        <source>Enter the Y coordinate of your part.</source>
        <translation>مختصات Y قطعه را وارد کنید.</translation>
    </message>
    <message>
        <source>Probing Position</source>
        <translation>موقعیت سنجش</translation>
    </message>
    <message>
        <source>Move the Vantrell to the upper left corner of your part</source>
        <translation>⁨Vantrell⁩ را به گوشهٔ بالا چپ قطعه ببرید</translation>
    </message>
    <message>
        <source>Upper Left</source>
        <translation>بالا چپ</translation>
    </message>
    <message>
        <source>Move the Vantrell to the upper right corner of your part</source>
        <translation>⁨Vantrell⁩ را به گوشهٔ بالا راست قطعه ببرید</translation>
    </message>
    <message>
        <source>Upper Right</source>
        <translation>بالا راست</translation>
    </message>
    <message>
        <source>Move the Vantrell to the center of your part</source>
        <translation>⁨Vantrell⁩ را به مرکز قطعه ببرید</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>مرکز</translation>
    </message>
    <message>
        <source>Move the Vantrell to the lower left corner of your part</source>
        <translation>⁨Vantrell⁩ را به گوشهٔ پایین چپ قطعه ببرید</translation>
    </message>
    <message>
        <source>Lower Left</source>
        <translation>پایین چپ</translation>
    </message>
    <message>
        <source>Move the Vantrell to the lower right corner of your part</source>
        <translation>⁨Vantrell⁩ را به گوشهٔ پایین راست قطعه ببرید</translation>
    </message>
    <message>
        <source>Lower Right</source>
        <translation>پایین راست</translation>
    </message>
    <message>
        <source>Start the milling process as soon as your end mill touches the surface of your part. After pressing the confirm and start button the milling machine will automatically start the milling process.</source>
        <translation>به محض تماس فرز با سطح قطعه، فرزکاری را آغاز کنید. پس از فشردن دکمهٔ تأیید و شروع، دستگاه به‌طور خودکار فرزکاری را شروع می‌کند.</translation>
    </message>
    <message>
        <source>Confirm and Start the milling process</source>
        <translation>تأیید و شروع فرزکاری</translation>
    </message>
    <message>
        <source>Touch Off</source>
        <translation>تماس با سطح قطعه</translation>
    </message>
    <message>
        <source>The tool was raised and has not been lowered since: nothing was started. Lower the end mill onto the surface of your part with the jog slider (or enter a lower Z), then confirm. Work Z 0 is set where the tool stands.</source>
        <translation>ابزار بالا برده شده و از آن پس پایین آورده نشده است: چیزی شروع نشد. فرز را با لغزنده‌ی حرکت تا سطح قطعه پایین بیاورید (یا Z پایین‌تری وارد کنید)، سپس تأیید کنید. Z صفر قطعه‌کار همان‌جا تنظیم می‌شود که ابزار ایستاده است.</translation>
    </message>
    <message>
        <source>The workpiece position X %1, Y %2 lies outside the range the job can take (X %3 to %4, Y %5 to %6). Enter a position within it; the job was not started.</source>
        <translation>موقعیت قطعه‌کار X %1، Y %2 خارج از محدوده‌ای است که کار می‌تواند بگیرد (X %3 تا %4، Y %5 تا %6). موقعیتی درون آن وارد کنید؛ کار شروع نشد.</translation>
    </message>
    <message>
        <source>%1 was typed but not entered: it was not sent, and the tool did not move. Press Enter in the field to move there.</source>
        <translation>⁨%1⁩ تایپ شد ولی با Enter وارد نشد: فرستاده نشد و ابزار حرکت نکرد. برای رفتن به آن‌جا در همان فیلد Enter را بزنید.</translation>
    </message>
    <message>
        <source>%1 was typed but not entered: it was not sent, the tool did not move and nothing was started. Press Enter in the field to move there, or confirm again to set work Z 0 where the tool stands.</source>
        <translation>⁨%1⁩ تایپ شد ولی با Enter وارد نشد: فرستاده نشد، ابزار حرکت نکرد و چیزی شروع نشد. برای رفتن به آن‌جا در همان فیلد Enter را بزنید، یا دوباره تأیید کنید تا Z صفر قطعه‌کار همان‌جا تنظیم شود که ابزار ایستاده است.</translation>
    </message>
    <message>
        <source>The tool is still moving: nothing was started. Confirm once it stands on the surface of your part; work Z 0 is set where it stands.</source>
        <translation>ابزار هنوز در حرکت است: چیزی شروع نشد. وقتی ابزار روی سطح قطعه ایستاد تأیید کنید؛ Z صفر قطعه‌کار همان‌جا تنظیم می‌شود که ابزار ایستاده است.</translation>
    </message>
    <message>
        <source>%1 was typed but not entered: it was not sent, the tool did not move and nothing was started. The tool was raised and has not been lowered since: press Enter in the field to move there, or lower the end mill onto the surface of your part with the jog slider (or enter a lower Z), then confirm. Work Z 0 is set where the tool stands.</source>
        <translation>⁨%1⁩ تایپ شد ولی با Enter وارد نشد: فرستاده نشد، ابزار حرکت نکرد و چیزی شروع نشد. ابزار بالا برده شده و از آن پس پایین آورده نشده است: برای رفتن به آن‌جا در همان فیلد Enter را بزنید، یا فرز را با لغزنده‌ی حرکت تا سطح قطعه پایین بیاورید (یا Z پایین‌تری وارد کنید)، سپس تأیید کنید. Z صفر قطعه‌کار همان‌جا تنظیم می‌شود که ابزار ایستاده است.</translation>
    </message>
    <message>
        <source>%1 was typed but not entered: it was not sent and nothing was started. The tool is still moving: press Enter in the field to move there, or confirm once the tool stands on the surface of your part; work Z 0 is set where it stands.</source>
        <translation>⁨%1⁩ تایپ شد ولی با Enter وارد نشد: فرستاده نشد و چیزی شروع نشد. ابزار هنوز در حرکت است: برای رفتن به آن‌جا در همان فیلد Enter را بزنید، یا وقتی ابزار روی سطح قطعه ایستاد تأیید کنید؛ Z صفر قطعه‌کار همان‌جا تنظیم می‌شود که ابزار ایستاده است.</translation>
    </message>
</context>
<context>
    <name>ManualToolChangeState</name>
    <message>
        <source>Zur dd Toolvermessung</source>
        <translation>به اندازه‌گیری ابزار dd</translation>
    </message>
    <message>
        <source>Werkzeug</source>
        <translation>ابزار</translation>
    </message>
    <message>
        <source>Werkzeug TX einglegen</source>
        <translation>ابزار TX را قرار دهید</translation>
    </message>
    <message>
        <source>Zur ii Toolvermessung</source>
        <translation>به اندازه‌گیری ابزار ii</translation>
    </message>
</context>
<context>
    <name>ModelGcode</name>
    <message>
        <source>Tool T</source>
        <translation>ابزار T</translation>
    </message>
    <message>
        <source> is not available in the tool change settings!</source>
        <translation> در تنظیمات تعویض ابزار موجود نیست!</translation>
    </message>
    <message>
        <source>Gcode</source>
        <translation>جی‌کد</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>وضعیت</translation>
    </message>
</context>
<context>
    <name>SetToolOffsetState</name>
    <message>
        <source>The tool height was not measured: no tool length offset is applied.</source>
        <translation>ارتفاع ابزار اندازه‌گیری نشد: هیچ جبران طول ابزاری اعمال نمی‌شود.</translation>
    </message>
</context>
<context>
    <name>SettingsPrePostGcode</name>
    <message>
        <source>Pre Gcode:</source>
        <translation>جی‌کد پیش از برنامه:</translation>
    </message>
    <message>
        <source>Pre Gcode will be added at the front of your Gcode file after pressing play.</source>
        <translation>جی‌کد پیش از برنامه پس از فشردن شروع به ابتدای فایل جی‌کد افزوده می‌شود.</translation>
    </message>
    <message>
        <source>Post Gcode:</source>
        <translation>جی‌کد پس از برنامه:</translation>
    </message>
    <message>
        <source>Post Gcode will be added at the end of your Gcode file.</source>
        <translation>جی‌کد پس از برنامه به انتهای فایل جی‌کد افزوده می‌شود.</translation>
    </message>
</context>
<context>
    <name>SettingsTool</name>
    <message>
        <source>Tool:</source>
        <translation>ابزار:</translation>
    </message>
    <message>
        <source>Note:</source>
        <translation>یادداشت:</translation>
    </message>
    <message>
        <source>Tool Gcode</source>
        <translation>جی‌کد ابزار</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>حذف</translation>
    </message>
    <message>
        <source>Gcode get Tool:</source>
        <translation>جی‌کد برداشتن ابزار:</translation>
    </message>
    <message>
        <source>Gcode used to get the Tool</source>
        <translation>جی‌کدی که ابزار را برمی‌دارد</translation>
    </message>
    <message>
        <source>Gcode store Tool:</source>
        <translation>جی‌کد گذاشتن ابزار:</translation>
    </message>
    <message>
        <source>Gcode used to store the tool</source>
        <translation>جی‌کدی که ابزار را سر جایش می‌گذارد</translation>
    </message>
    <message>
        <source>tool vorhanden</source>
        <translation>ابزار موجود است</translation>
    </message>
</context>
<context>
    <name>SettingsToolChange</name>
    <message>
        <source>Activate Toolchange</source>
        <translation>فعال‌سازی تعویض ابزار</translation>
    </message>
    <message>
        <source>Manual tool change position</source>
        <translation>موقعیت تعویض دستی ابزار</translation>
    </message>
    <message>
        <source>Tool length probing position</source>
        <translation>موقعیت سنجش طول ابزار</translation>
    </message>
    <message>
        <source>Händisch</source>
        <translation>دستی</translation>
    </message>
    <message>
        <source>manual tool change</source>
        <translation>تعویض دستی ابزار</translation>
    </message>
    <message>
        <source>automatic toolchange</source>
        <translation>تعویض خودکار ابزار</translation>
    </message>
    <message>
        <source>Start Tool:</source>
        <translation>ابزار آغازین:</translation>
    </message>
    <message>
        <source>none</source>
        <translation>هیچ</translation>
    </message>
    <message>
        <source>activate automatic tool heigth adjustment</source>
        <translation>فعال‌سازی تنظیم خودکار ارتفاع ابزار</translation>
    </message>
    <message>
        <source>Add Tool</source>
        <translation>افزودن ابزار</translation>
    </message>
    <message>
        <source>heigth measurement</source>
        <translation>اندازه‌گیری ارتفاع</translation>
    </message>
    <message>
        <source>Change to Tool T</source>
        <translation>تعویض به ابزار T</translation>
    </message>
    <message>
        <source> 

 Note:
</source>
        <translation> 

 یادداشت:
</translation>
    </message>
    <message>
        <source>

Comment:
</source>
        <translation>

توضیح:
</translation>
    </message>
    <message>
        <source>Set the workpiece origin
Afterwards continue with the heigth measurement</source>
        <translation>مبدأ قطعه‌کار را تنظیم کنید
سپس با اندازه‌گیری ارتفاع ادامه دهید</translation>
    </message>
    <message>
        <source>Workpiece origin</source>
        <translation>مبدأ قطعه‌کار</translation>
    </message>
    <message>
        <source>First clamp a tool.
Set the workpiece origin
Afterwards continue with the heigth measurement</source>
        <translation>ابتدا یک ابزار ببندید.
مبدأ قطعه‌کار را تنظیم کنید
سپس با اندازه‌گیری ارتفاع ادامه دهید</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>ادامه</translation>
    </message>
</context>
<context>
    <name>ToolProbeState</name>
    <message>
        <source>Tool length probing stopped: the probe move of %1 mm would not go down. Check the Z travel ($132) and the Z of the tool length probing position.</source>
        <translation>سنجش طول ابزار متوقف شد: حرکت سنجش %1 میلی‌متری به سمت پایین نمی‌رود. کورس محور Z ($132) و Z موقعیت سنجش طول ابزار را بررسی کنید.</translation>
    </message>
</context>
</TS>
