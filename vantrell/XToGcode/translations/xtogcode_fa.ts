<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fa_IR">
<context>
    <name>ConverterProcess</name>
    <message>
        <source>%1 crashed and gave no result.</source>
        <translation>⁨%1⁩ از کار افتاد و نتیجه‌ای نداد.</translation>
    </message>
    <message>
        <source>%1 used more than %2 s of processor time and was stopped.</source>
        <translation>⁨%1⁩ بیش از %2 ثانیه زمان پردازنده مصرف کرد و متوقف شد.</translation>
    </message>
    <message>
        <source>%1 stood still for %2 s, neither computing nor waiting for a processor (it waited for something else, such as a file that does not answer), and was stopped.</source>
        <translation>⁨%1⁩ به مدت %2 ثانیه بی‌حرکت ماند، نه محاسبه کرد و نه منتظر پردازنده بود (منتظر چیز دیگری بود، مثلاً فایلی که پاسخ نمی‌دهد)، و متوقف شد.</translation>
    </message>
    <message>
        <source>%1 ran for %2 s by the clock and was stopped: this system does not show how much processor time a program uses (no /proc), so its time is bounded by the clock instead.</source>
        <translation>⁨%1⁩ به مدت %2 ثانیه طبق ساعت اجرا شد و متوقف شد: این سیستم نشان نمی‌دهد یک برنامه چه مقدار زمان پردازنده مصرف می‌کند (بدون ‎/proc)، بنابراین زمان آن به‌جای آن با ساعت محدود می‌شود.</translation>
    </message>
    <message>
        <source>%1 wrote more than %2 of messages and was stopped.</source>
        <translation>⁨%1⁩ بیش از %2 پیام نوشت و متوقف شد.</translation>
    </message>
    <message>
        <source>%1 needed more than %2 of memory and was stopped.</source>
        <translation>⁨%1⁩ بیش از %2 حافظه نیاز داشت و متوقف شد.</translation>
    </message>
</context>
<context>
    <name>DXFSlicer</name>
    <message>
        <source>dxf2gcode could not be started (%1).</source>
        <translation>⁨dxf2gcode⁩ اجرا نشد (%1).</translation>
    </message>
    <message>
        <source>There is no drawing to convert.</source>
        <translation>نقشه‌ای برای تبدیل وجود ندارد.</translation>
    </message>
    <message>
        <source>%1 lies beyond any machine&apos;s reach (%2): the drawing is not converted.</source>
        <translation>⁨%1⁩ خارج از دسترس هر دستگاهی است (%2): نقشه تبدیل نمی‌شود.</translation>
    </message>
    <message>
        <source>The drawing or dxf2gcode&apos;s configuration cannot be written in %1.</source>
        <translation>نقشه یا پیکربندی dxf2gcode را نمی‌توان در %1 نوشت.</translation>
    </message>
    <message>
        <source>dxf2gcode ended with code %1 and exported nothing.</source>
        <translation>⁨dxf2gcode⁩ با کد %1 پایان یافت و چیزی خروجی نداد.</translation>
    </message>
    <message>
        <source>dxf2gcode could not convert the drawing: %1</source>
        <translation>⁨dxf2gcode⁩ نتوانست نقشه را تبدیل کند: %1</translation>
    </message>
    <message>
        <source>dxf2gcode could not read its configuration and used its own; run the conversion again.</source>
        <translation>⁨dxf2gcode⁩ نتوانست پیکربندی خود را بخواند و از پیکربندی پیش‌فرض استفاده کرد؛ تبدیل را دوباره اجرا کنید.</translation>
    </message>
    <message>
        <source>nothing to cut in this drawing</source>
        <translation>در این نقشه چیزی برای برش وجود ندارد</translation>
    </message>
    <message>
        <source>nothing to cut in this drawing (skipped: %1)</source>
        <translation>در این نقشه چیزی برای برش وجود ندارد (نادیده گرفته شد: %1)</translation>
    </message>
</context>
<context>
    <name>DXFSplitter</name>
    <message>
        <source>The pocket was cancelled.</source>
        <translation>جیب لغو شد.</translation>
    </message>
    <message>
        <source>The contour was cancelled.</source>
        <translation>کانتور لغو شد.</translation>
    </message>
    <message>
        <source>The pocket could not be calculated: the calculation program %1 cannot be started.</source>
        <translation>جیب محاسبه نشد: برنامه محاسبه %1 اجرا نمی‌شود.</translation>
    </message>
    <message>
        <source>The contour could not be calculated: the calculation program %1 cannot be started.</source>
        <translation>کانتور محاسبه نشد: برنامه محاسبه %1 اجرا نمی‌شود.</translation>
    </message>
    <message>
        <source>The pocket could not be calculated: the calculation program stopped without a result.</source>
        <translation>جیب محاسبه نشد: برنامه محاسبه بدون نتیجه متوقف شد.</translation>
    </message>
    <message>
        <source>The contour could not be calculated: the calculation program stopped without a result.</source>
        <translation>کانتور محاسبه نشد: برنامه محاسبه بدون نتیجه متوقف شد.</translation>
    </message>
    <message>
        <source>The pocket used more than %1 s of processor time and was stopped; a larger cutter makes fewer rings.</source>
        <translation>جیب بیش از %1 ثانیه زمان پردازنده مصرف کرد و متوقف شد؛ فرز بزرگ‌تر حلقه‌های کمتری می‌سازد.</translation>
    </message>
    <message>
        <source>The contour used more than %1 s of processor time and was stopped; a drawing with fewer or simpler outlines takes less time.</source>
        <translation>کانتور بیش از %1 ثانیه زمان پردازنده مصرف کرد و متوقف شد؛ نقشه‌ای با خطوط پیرامونی کمتر یا ساده‌تر زمان کمتری می‌برد.</translation>
    </message>
    <message>
        <source>The pocket could not be calculated: %1</source>
        <translation>جیب محاسبه نشد: %1</translation>
    </message>
    <message>
        <source>The contour could not be calculated: %1</source>
        <translation>کانتور محاسبه نشد: %1</translation>
    </message>
</context>
<context>
    <name>PCBSlicer</name>
    <message>
        <source>The converter ended with code %1 and wrote no G-code.</source>
        <translation>مبدل با کد %1 پایان یافت و G-code ننوشت.</translation>
    </message>
    <message>
        <source>The layer cannot be handed to the converter: its folder %1 cannot be written (%2).</source>
        <translation>لایه را نمی‌توان به مبدل داد: در پوشهٔ آن %1 نمی‌توان نوشت (%2).</translation>
    </message>
    <message>
        <source>The converter %1 could not be started.</source>
        <translation>مبدل %1 اجرا نشد.</translation>
    </message>
    <message>
        <source>There is no layer of this kind to convert.</source>
        <translation>لایه‌ای از این نوع برای تبدیل وجود ندارد.</translation>
    </message>
</context>
<context>
    <name>ReliefPictureReader</name>
    <message>
        <source>This file is no picture that can be read: %1</source>
        <translation>این فایل تصویری قابل خواندن نیست: %1</translation>
    </message>
    <message>
        <source>The picture has %1 × %2 pixels, far more than a relief can use; it is not read.</source>
        <translation>تصویر %1 × %2 پیکسل دارد، بسیار بیشتر از آنچه یک نقش برجسته می‌تواند به کار گیرد؛ خوانده نمی‌شود.</translation>
    </message>
    <message>
        <source>The picture file ends before its picture does (it was cut short); it is not read.</source>
        <translation>فایل تصویر پیش از پایان تصویرش تمام می‌شود (ناقص است)؛ خوانده نمی‌شود.</translation>
    </message>
    <message>
        <source>The picture has %1 × %2 pixels, more than a relief can use; it is read at %3 × %4.</source>
        <translation>تصویر %1 × %2 پیکسل دارد، بیشتر از آنچه یک نقش برجسته می‌تواند به کار گیرد؛ با اندازه %3 × %4 خوانده می‌شود.</translation>
    </message>
    <message>
        <source>The picture cannot be decoded: %1</source>
        <translation>تصویر رمزگشایی نمی‌شود: %1</translation>
    </message>
</context>
<context>
    <name>STLSlicerN::STLSlicer</name>
    <message>
        <source>The mesh job failed: %1</source>
        <translation>کار مش ناموفق بود: %1</translation>
    </message>
    <message>
        <source>The mesh job was cancelled.</source>
        <translation>کار مش لغو شد.</translation>
    </message>
    <message>
        <source>The mesh measures %1; with the paths of the %2 mm cutter around it the program would measure %3, larger than the machine&apos;s table of %4.</source>
        <translation>اندازه مش %1 است؛ با مسیرهای فرز %2 میلی‌متری در اطراف آن، برنامه %3 می‌شود که از میز دستگاه به اندازه %4 بزرگ‌تر است.</translation>
    </message>
    <message>
        <source>The cutter&apos;s diameter, depth per pass and finishing step must be greater than 0.</source>
        <translation>قطر فرز، عمق هر پاس و گام پرداخت باید بزرگ‌تر از ۰ باشند.</translation>
    </message>
    <message>
        <source>Nothing to cut: the cut height is %1 mm.</source>
        <translation>چیزی برای برش نیست: ارتفاع برش %1 میلی‌متر است.</translation>
    </message>
    <message>
        <source>The file holds no mesh: no facet or face could be read.</source>
        <translation>فایل هیچ مشی ندارد: هیچ وجهی خوانده نشد.</translation>
    </message>
    <message>
        <source>The mesh measures %1 and lies beyond any machine&apos;s reach (%2 mm): it is not sliced.</source>
        <translation>اندازه مش %1 است و خارج از دسترس هر دستگاهی است (%2 میلی‌متر): برش داده نمی‌شود.</translation>
    </message>
    <message>
        <source>The mesh is flat: it has no height to cut.</source>
        <translation>مش تخت است: ارتفاعی برای برش ندارد.</translation>
    </message>
    <message>
        <source>No layer of the mesh lies within the cutting depth.</source>
        <translation>هیچ لایه‌ای از مش در عمق برش قرار ندارد.</translation>
    </message>
    <message>
        <source>The mesh gives no outline to cut around: its faces form no closed cross-section.</source>
        <translation>مش هیچ خط پیرامونی برای برش نمی‌دهد: وجه‌های آن مقطع بسته‌ای نمی‌سازند.</translation>
    </message>
    <message>
        <source>The mesh job used more than %1 s of processor time and was stopped; a larger cutter or step needs less time.</source>
        <translation>کار مش بیش از %1 ثانیه زمان پردازنده مصرف کرد و متوقف شد؛ فرز یا گام بزرگ‌تر زمان کمتری می‌برد.</translation>
    </message>
</context>
<context>
    <name>SplitterJob</name>
    <message>
        <source>%1 bytes</source>
        <translation>%1 بایت</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 مگابایت</translation>
    </message>
    <message>
        <source>The drawing&apos;s outlines cannot be offset: %1</source>
        <translation>خطوط پیرامونی نقشه را نمی‌توان جابه‌جا کرد: %1</translation>
    </message>
    <message>
        <source>nothing to cut in this drawing: it has no closed outline to pocket or cut along</source>
        <translation>در این نقشه چیزی برای برش وجود ندارد: هیچ خط پیرامونی بسته‌ای برای جیب یا کانتور ندارد</translation>
    </message>
    <message>
        <source>The program would be larger than the %1 a program may have: the rings that clear the first %2 % of the pocket already make %3; a larger cutter or depth per pass makes it smaller.</source>
        <translation>برنامه از %1 مجاز برای یک برنامه بزرگ‌تر می‌شود: حلقه‌هایی که %2 درصد نخست جیب را خالی می‌کنند اکنون %3 می‌شوند؛ فرز بزرگ‌تر یا عمق بیشتر در هر پاس آن را کوچک‌تر می‌کند.</translation>
    </message>
    <message>
        <source>The program would be %1, more than the %2 a program may have; a larger cutter or depth per pass makes it smaller.</source>
        <translation>برنامه %1 می‌شود، بیشتر از %2 مجاز برای یک برنامه؛ فرز بزرگ‌تر یا عمق بیشتر در هر پاس آن را کوچک‌تر می‌کند.</translation>
    </message>
</context>
</TS>
