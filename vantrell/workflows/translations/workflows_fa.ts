<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fa_IR">
<context>
    <name>DXFWizard</name>
    <message>
        <source>Form</source>
        <translation>فرم</translation>
    </message>
    <message>
        <source>Select the DXF File</source>
        <translation>فایل DXF را انتخاب کنید</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>باز کردن فایل</translation>
    </message>
    <message>
        <source>Specify the cutting depth and the material</source>
        <translation>عمق برش و جنس قطعه را تعیین کنید</translation>
    </message>
    <message>
        <source>Enter the Cutting Depth:</source>
        <translation>عمق برش را وارد کنید:</translation>
    </message>
    <message>
        <source>Materialthickness</source>
        <translation>ضخامت قطعه</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>میلی‌متر</translation>
    </message>
    <message>
        <source>Specify the type of your material:</source>
        <translation>نوع ماده خود را مشخص کنید:</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>جنس قطعه</translation>
    </message>
    <message>
        <source>Select the cutting style</source>
        <translation>روش برش را انتخاب کنید</translation>
    </message>
    <message>
        <source>Engraving</source>
        <translation>حکاکی</translation>
    </message>
    <message>
        <source>Cutting</source>
        <translation>برش</translation>
    </message>
    <message>
        <source>Pocketing</source>
        <translation>تخلیه‌ی جیب</translation>
    </message>
    <message>
        <source>Specify the Cutter Diameter</source>
        <translation>قطر تیغ فرز را مشخص کنید</translation>
    </message>
    <message>
        <source>cutter diameter</source>
        <translation>قطر فرز</translation>
    </message>
    <message>
        <source>Review your Settings</source>
        <translation>تنظیمات خود را بازبینی کنید</translation>
    </message>
    <message>
        <source>Material thickness</source>
        <translation>ضخامت قطعه</translation>
    </message>
    <message>
        <source>Cutter diameter</source>
        <translation>قطر فرز</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>بازگشت</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>بعدی</translation>
    </message>
</context>
<context>
    <name>FileReaderAsync</name>
    <message>
        <source>Open file</source>
        <translation>باز کردن فایل</translation>
    </message>
    <message>
        <source>File Error</source>
        <translation>خطای فایل</translation>
    </message>
</context>
<context>
    <name>ImageWizard</name>
    <message>
        <source>Form</source>
        <translation>فرم</translation>
    </message>
    <message>
        <source>Select the Image File</source>
        <translation>فایل تصویر را انتخاب کنید</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>باز کردن فایل</translation>
    </message>
    <message>
        <source>Specify the cutting depth and the material</source>
        <translation>عمق برش و جنس قطعه را تعیین کنید</translation>
    </message>
    <message>
        <source>Enter the Cutting Depth:</source>
        <translation>عمق برش را وارد کنید:</translation>
    </message>
    <message>
        <source>Materialthickness</source>
        <translation>ضخامت قطعه</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>میلی‌متر</translation>
    </message>
    <message>
        <source>Weiß</source>
        <translation>سفید</translation>
    </message>
    <message>
        <source>Schwarz</source>
        <translation>سیاه</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>ارتفاع</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>پهنا</translation>
    </message>
    <message>
        <source>Schwarz/Weiß</source>
        <translation>سیاه/سفید</translation>
    </message>
    <message>
        <source>aktiv</source>
        <translation>فعال</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>روشنایی</translation>
    </message>
    <message>
        <source>Select the scan style</source>
        <translation>جهت مسیرها را انتخاب کنید</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>افقی</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>عمودی</translation>
    </message>
    <message>
        <source>Specify the Scan distance</source>
        <translation>فاصله‌ی مسیرها را تعیین کنید</translation>
    </message>
    <message>
        <source>cutter diameter</source>
        <translation>قطر فرز</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>جنس قطعه</translation>
    </message>
    <message>
        <source>Tool Diameter</source>
        <translation>قطر ابزار</translation>
    </message>
    <message>
        <source>Review your Settings</source>
        <translation>تنظیمات خود را بازبینی کنید</translation>
    </message>
    <message>
        <source>Material thickness</source>
        <translation>ضخامت قطعه</translation>
    </message>
    <message>
        <source>Cutter diameter</source>
        <translation>قطر فرز</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>بازگشت</translation>
    </message>
    <message>
        <source>The previous picture is still being calculated.</source>
        <translation>تصویر قبلی هنوز در حال محاسبه است.</translation>
    </message>
    <message>
        <source>Open Image</source>
        <translation>باز کردن تصویر</translation>
    </message>
    <message>
        <source>Image Files (*.png *.jpg *.bmp)</source>
        <translation>فایل‌های تصویر (*.png *.jpg *.bmp)</translation>
    </message>
    <message>
        <source>No cutter data for this material and diameter</source>
        <translation>برای این جنس و این قطر اطلاعات فرزی وجود ندارد</translation>
    </message>
    <message>
        <source>Scan distance is needed</source>
        <translation>فاصله‌ی مسیرها لازم است</translation>
    </message>
    <message>
        <source>Width, height and cutting depth are needed</source>
        <translation>پهنا، ارتفاع و عمق برش لازم است</translation>
    </message>
    <message>
        <source>Calculate</source>
        <translation>محاسبه</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>بعدی</translation>
    </message>
    <message>
        <source>File is needed
</source>
        <translation>یک فایل لازم است
</translation>
    </message>
    <message>
        <source>Materialthickness is needed
</source>
        <translation>ضخامت ماده لازم است
</translation>
    </message>
    <message>
        <source>Material is needed
</source>
        <translation>ماده لازم است
</translation>
    </message>
    <message>
        <source>Drill Diameter is needed</source>
        <translation>قطر تیغ فرز لازم است</translation>
    </message>
</context>
<context>
    <name>ImportWizardPage</name>
    <message>
        <source>File is needed
</source>
        <translation>یک فایل لازم است
</translation>
    </message>
    <message>
        <source>Materialthickness is needed
</source>
        <translation>ضخامت ماده لازم است
</translation>
    </message>
    <message>
        <source>Material is needed
</source>
        <translation>ماده لازم است
</translation>
    </message>
    <message>
        <source>Drill Diameter is needed</source>
        <translation>قطر تیغ فرز لازم است</translation>
    </message>
    <message>
        <source>Tool database error</source>
        <translation>خطا در پایگاه داده‌ی ابزار</translation>
    </message>
    <message>
        <source>No cutter data for this material and diameter</source>
        <translation>برای این جنس و این قطر اطلاعات فرزی وجود ندارد</translation>
    </message>
    <message>
        <source>Calculate</source>
        <translation>محاسبه</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>بعدی</translation>
    </message>
</context>
<context>
    <name>Mode_PCB</name>
    <message>
        <source>Form</source>
        <translation>فرم</translation>
    </message>
    <message>
        <source>PCB Bracket</source>
        <translation>نگه‌دارندهٔ برد</translation>
    </message>
    <message>
        <source>Load your top gerber file made with your Vantrell CAM job. For further information visit our PCB tutorial.</source>
        <translation>فایل گربر لایهٔ رویی را که با کار CAM ونترل خود ساخته‌اید بارگذاری کنید. برای اطلاعات بیشتر راهنمای برد مدار چاپی ما را ببینید.</translation>
    </message>
    <message>
        <source>PCB Top Layout</source>
        <translation>لایهٔ رویی برد</translation>
    </message>
    <message>
        <source>Load your bottom gerber file made with your Vantrell CAM job. For further information visit our PCB tutorial.</source>
        <translation>فایل گربر لایهٔ زیرین را که با کار CAM ونترل خود ساخته‌اید بارگذاری کنید. برای اطلاعات بیشتر راهنمای برد مدار چاپی ما را ببینید.</translation>
    </message>
    <message>
        <source>PCB Bottom Layout</source>
        <translation>لایهٔ زیرین برد</translation>
    </message>
    <message>
        <source>Load your drill file made with your Vantrell CAM job. For further information visit our PCB tutorial.</source>
        <translation>فایل سوراخ‌کاری را که با کار CAM ونترل خود ساخته‌اید بارگذاری کنید. برای اطلاعات بیشتر راهنمای برد مدار چاپی ما را ببینید.</translation>
    </message>
    <message>
        <source>PCB Drill File</source>
        <translation>فایل سوراخ‌کاری</translation>
    </message>
    <message>
        <source>Load your outline gerber file made with your Vantrell CAM job. Please make sure that your outline file contains only the outmost outline and has a line width greater than 0. For further information visit our PCB tutorial.</source>
        <translation>فایل گربر دور برد را که با کار CAM ونترل خود ساخته‌اید بارگذاری کنید. مطمئن شوید که این فایل فقط بیرونی‌ترین خط دور را دارد و پهنای خط آن بیشتر از ۰ است. برای اطلاعات بیشتر راهنمای برد مدار چاپی ما را ببینید.</translation>
    </message>
    <message>
        <source>PCB Outline</source>
        <translation>دور برد</translation>
    </message>
    <message>
        <source>Use this button to change the milling settings for your PCB files.</source>
        <translation>با این دکمه تنظیمات فرزکاری فایل‌های برد خود را تغییر دهید.</translation>
    </message>
    <message>
        <source>PCB Settings</source>
        <translation>تنظیمات برد</translation>
    </message>
    <message>
        <source>Open Top Layout</source>
        <translation>باز کردن لایهٔ رویی</translation>
    </message>
    <message>
        <source>Top: </source>
        <translation>رویی: </translation>
    </message>
    <message>
        <source>PCB Top Layout </source>
        <translation>لایهٔ رویی برد </translation>
    </message>
    <message>
        <source>Open Bot Layout</source>
        <translation>باز کردن لایهٔ زیرین</translation>
    </message>
    <message>
        <source>Bot: </source>
        <translation>زیرین: </translation>
    </message>
    <message>
        <source>PCB Bottom Layout </source>
        <translation>لایهٔ زیرین برد </translation>
    </message>
    <message>
        <source>Open drill file</source>
        <translation>باز کردن فایل سوراخ‌کاری</translation>
    </message>
    <message>
        <source>Drill: </source>
        <translation>سوراخ‌کاری: </translation>
    </message>
    <message>
        <source>PCB Drill File </source>
        <translation>فایل سوراخ‌کاری </translation>
    </message>
    <message>
        <source>Open outline file</source>
        <translation>باز کردن فایل دور برد</translation>
    </message>
    <message>
        <source>Outline: </source>
        <translation>دور برد: </translation>
    </message>
    <message>
        <source>The PCB settings are not available, so the file cannot be converted. Open the PCB settings once and load the file again.</source>
        <translation>تنظیمات برد در دسترس نیست، پس فایل تبدیل نمی‌شود. یک بار تنظیمات برد را باز کنید و فایل را دوباره بارگذاری کنید.</translation>
    </message>
    <message>
        <source>Calculating your file.</source>
        <translation>فایل شما در حال محاسبه است.</translation>
    </message>
    <message>
        <source>No results, try uploading a different design.</source>
        <translation>نتیجه‌ای به دست نیامد، طرح دیگری را بارگذاری کنید.</translation>
    </message>
    <message>
        <source>Done.</source>
        <translation>انجام شد.</translation>
    </message>
    <message>
        <source>Start Tool Length Measurement</source>
        <translation>اندازه‌گیری طول ابزار آغاز شد</translation>
    </message>
    <message>
        <source>Start Surface Measurement</source>
        <translation>اندازه‌گیری سطح آغاز شد</translation>
    </message>
    <message>
        <source>The PCB settings are not available, so the job cannot start. Open the PCB settings once and start again.</source>
        <translation>تنظیمات برد در دسترس نیست، پس کار شروع نمی‌شود. یک بار تنظیمات برد را باز کنید و دوباره شروع کنید.</translation>
    </message>
    <message>
        <source>Change to engraving bit</source>
        <translation>به فرز حکاکی تعویض کنید</translation>
    </message>
    <message>
        <source>Surface Measurement Complete</source>
        <translation>اندازه‌گیری سطح کامل شد</translation>
    </message>
    <message>
        <source>Drilling</source>
        <translation>سوراخ‌کاری</translation>
    </message>
    <message>
        <source>Outline Cutting</source>
        <translation>برش دور برد</translation>
    </message>
    <message>
        <source>The probed surface of the board gives no usable height, so the job stops. Check the probe contact and the PCB position, then start again.</source>
        <translation>سطح اندازه‌گیری‌شده‌ی برد ارتفاع قابل استفاده‌ای نمی‌دهد، پس کار متوقف می‌شود. اتصال پراب و موقعیت برد را بررسی کنید و دوباره شروع کنید.</translation>
    </message>
    <message>
        <source>info</source>
        <translation>اطلاعات</translation>
    </message>
    <message>
        <source>First select a file</source>
        <translation>ابتدا یک فایل انتخاب کنید</translation>
    </message>
    <message>
        <source>Change to %1mm outline milling cutter</source>
        <translation>به فرز برش دور %1 میلی‌متری تعویض کنید</translation>
    </message>
    <message>
        <source>%1 gave no G-code:
%2</source>
        <translation>⁨%1⁩ هیچ جی‌کدی نداد:
%2</translation>
    </message>
    <message>
        <source>Larger than the PCB blank: enlarge the blank in the PCB settings or load a smaller design.</source>
        <translation>بزرگ‌تر از برد خام: برد خام را در تنظیمات PCB بزرگ‌تر کنید یا طرح کوچک‌تری بارگذاری کنید.</translation>
    </message>
</context>
<context>
    <name>Mode_STL</name>
    <message>
        <source>Form</source>
        <translation>فرم</translation>
    </message>
    <message>
        <source>Open dxf, stl and picture files with this wizard.</source>
        <translation>فایل‌های DXF، STL و تصویر را با این راهنما باز کنید.</translation>
    </message>
    <message>
        <source>Import File</source>
        <translation>وارد کردن فایل</translation>
    </message>
    <message>
        <source>Settings:</source>
        <translation>تنظیمات:</translation>
    </message>
    <message>
        <source>Cutter Diameter</source>
        <translation>قطر فرز</translation>
    </message>
    <message>
        <source>cutter diameter</source>
        <translation>قطر فرز</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>میلی‌متر</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>جنس قطعه</translation>
    </message>
    <message>
        <source>Cutting Depth</source>
        <translation>عمق برش</translation>
    </message>
    <message>
        <source>cutting depth</source>
        <translation>عمق برش</translation>
    </message>
    <message>
        <source>Material Thickness</source>
        <translation>ضخامت قطعه</translation>
    </message>
    <message>
        <source>Materialthickness</source>
        <translation>ضخامت قطعه</translation>
    </message>
    <message>
        <source>Pocketing</source>
        <translation>تخلیه‌ی جیب</translation>
    </message>
    <message>
        <source>Manual Touch Off</source>
        <translation>تماس دستی ابزار</translation>
    </message>
    <message>
        <source>Top View</source>
        <translation>نمای بالا</translation>
    </message>
    <message>
        <source>Change your end mill settings and materials used by the import file wizard.</source>
        <translation>تنظیمات فرزها و جنس‌هایی را که راهنمای وارد کردن فایل به کار می‌برد تغییر دهید.</translation>
    </message>
    <message>
        <source>3D Settings</source>
        <translation>تنظیمات سه‌بعدی</translation>
    </message>
    <message>
        <source>Can´t calculate this File.</source>
        <translation>این فایل قابل محاسبه نیست.</translation>
    </message>
    <message>
        <source>Busy: the previous drawing is still being calculated.</source>
        <translation>مشغول: نقشه‌ی قبلی هنوز در حال محاسبه است.</translation>
    </message>
    <message>
        <source>Success.</source>
        <translation>انجام شد.</translation>
    </message>
    <message>
        <source>Calculating your file.</source>
        <translation>فایل شما در حال محاسبه است.</translation>
    </message>
    <message>
        <source>Not sufficient cutter information for this diameter
Add upper/lower diamter settings to this Material!</source>
        <translation>اطلاعات فرز برای این قطر کافی نیست
برای این جنس، تنظیمات یک قطر بزرگ‌تر و یک قطر کوچک‌تر را اضافه کنید!</translation>
    </message>
    <message>
        <source>No results, try uploading a different design.</source>
        <translation>نتیجه‌ای به دست نیامد، طرح دیگری را امتحان کنید.</translation>
    </message>
    <message>
        <source>Unsupported filetype. Please try another STL design.</source>
        <translation>این نوع فایل پشتیبانی نمی‌شود. لطفاً طرح STL دیگری را امتحان کنید.</translation>
    </message>
    <message>
        <source>Please select a DXF or STL file first.

You can start a new project by clicking the button import file.

For further information please view the tutorials in our download section.</source>
        <translation>لطفاً ابتدا یک فایل DXF یا STL انتخاب کنید.

با دکمه‌ی «وارد کردن فایل» پروژه‌ی تازه‌ای شروع کنید.

برای آگاهی بیشتر، آموزش‌های بخش دانلود ما را ببینید.</translation>
    </message>
    <message>
        <source>Mill</source>
        <translation>فرزکاری</translation>
    </message>
    <message>
        <source>Milling process completed</source>
        <translation>فرزکاری به پایان رسید</translation>
    </message>
    <message>
        <source>Pocket: %1 rings so far (%2 of %3 s)</source>
        <translation>جیب: تاکنون %1 حلقه (%2 از %3 ثانیه)</translation>
    </message>
    <message>
        <source>Contour: calculating (%1 of %2 s)</source>
        <translation>کانتور: در حال محاسبه (%1 از %2 ثانیه)</translation>
    </message>
</context>
<context>
    <name>PCBChangeMessageBox</name>
    <message>
        <source>Dialog</source>
        <translation>گفتگو</translation>
    </message>
    <message>
        <source>Please change Tool from xxx to xxx</source>
        <translation>لطفاً ابزار را از xxx به xxx عوض کنید</translation>
    </message>
    <message>
        <source>Use the 13mm and 17mm wrenches to loosen the collet nut on the spindle. If there is a tool installed, remove it carefully and replace it with the new tool. Use the wrenches to tighten the collet again.</source>
        <translation>با آچارهای ۱۳ و ۱۷ میلی‌متری مهره‌ی کولت اسپیندل را شل کنید. اگر ابزاری نصب است، آن را با احتیاط بیرون بیاورید و ابزار تازه را جای آن بگذارید. سپس با آچارها کولت را دوباره سفت کنید.</translation>
    </message>
    <message>
        <source>Please confirm the toolchange and press play to continue.</source>
        <translation>لطفاً تعویض ابزار را تأیید کنید و برای ادامه دکمه‌ی شروع را بزنید.</translation>
    </message>
    <message>
        <source>Confirm the Toolchange</source>
        <translation>تأیید تعویض ابزار</translation>
    </message>
    <message>
        <source>Change milling cutter</source>
        <translation>تعویض فرز</translation>
    </message>
</context>
<context>
    <name>Pcb_Settings</name>
    <message>
        <source>Form</source>
        <translation>فرم</translation>
    </message>
    <message>
        <source>PCB Board</source>
        <translation>برد مدار چاپی</translation>
    </message>
    <message>
        <source>Define the dimension of the PCB.</source>
        <translation>ابعاد برد مدار چاپی را تعیین کنید.</translation>
    </message>
    <message>
        <source>PCB Size in X-Direction</source>
        <translation>اندازهٔ برد در جهت X</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>میلی‌متر</translation>
    </message>
    <message>
        <source>PCB Size in Y-Direction</source>
        <translation>اندازهٔ برد در جهت Y</translation>
    </message>
    <message>
        <source>PCB Thickness</source>
        <translation>ضخامت برد</translation>
    </message>
    <message>
        <source>PCB Position</source>
        <translation>موقعیت برد</translation>
    </message>
    <message>
        <source>This setting defines the lower left position of your PCB. You can either follow the instruction for our PCB holder or manually define the lower left position of your PCB.</source>
        <translation>این تنظیم گوشهٔ پایین چپ برد شما را تعیین می‌کند. می‌توانید از دستورالعمل نگه‌دارندهٔ برد ما پیروی کنید یا گوشهٔ پایین چپ برد را خودتان تعیین کنید.</translation>
    </message>
    <message>
        <source>PCB Position in X-Direction</source>
        <translation>موقعیت برد در جهت X</translation>
    </message>
    <message>
        <source>PCB Position in Y-Direction</source>
        <translation>موقعیت برد در جهت Y</translation>
    </message>
    <message>
        <source>Tool change position</source>
        <translation>موقعیت تعویض ابزار</translation>
    </message>
    <message>
        <source>This setting defines the tool change position of your PCB. You can follow our instruction in the PCB holder tutorial for further information. Otherwise you can also define the suitable coordinates manually.</source>
        <translation>این تنظیم موقعیت تعویض ابزار برای برد شما را تعیین می‌کند. برای اطلاعات بیشتر راهنمای نگه‌دارندهٔ برد ما را ببینید. در غیر این صورت می‌توانید مختصات مناسب را خودتان تعیین کنید.</translation>
    </message>
    <message>
        <source>Probe Position in X Direction</source>
        <translation>موقعیت پراب در جهت X</translation>
    </message>
    <message>
        <source>Probe Position in Y Direction</source>
        <translation>موقعیت پراب در جهت Y</translation>
    </message>
    <message>
        <source>Features</source>
        <translation>ویژگی‌ها</translation>
    </message>
    <message>
        <source>Tabs</source>
        <translation>زبانه‌ها</translation>
    </message>
    <message>
        <source>Tabs hold your PCB whilst cutting the outline. We recommend to keep the value at least at 2.</source>
        <translation>زبانه‌ها برد شما را هنگام برش دور آن نگه می‌دارند. توصیه می‌کنیم این مقدار دست‌کم ۲ باشد.</translation>
    </message>
    <message>
        <source>Passes</source>
        <translation>تعداد عبور</translation>
    </message>
    <message>
        <source>Passes defines the isolation distance between your paths. Set it to 1 to cut your PCBs fast.</source>
        <translation>تعداد عبور فاصلهٔ عایق میان مسیرهای شما را تعیین می‌کند. برای برش سریع بردها آن را ۱ بگذارید.</translation>
    </message>
    <message>
        <source>Engraving Bit</source>
        <translation>مته حکاکی</translation>
    </message>
    <message>
        <source>Define the Engraving Bit.</source>
        <translation>مته حکاکی را تعیین کنید.</translation>
    </message>
    <message>
        <source>Tip Diameter</source>
        <translation>قطر نوک</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>زاویه</translation>
    </message>
    <message>
        <source>° Grad</source>
        <translation>درجه</translation>
    </message>
    <message>
        <source>Feedrate</source>
        <translation>سرعت پیشروی</translation>
    </message>
    <message>
        <source>mm/min</source>
        <translation>میلی‌متر بر دقیقه</translation>
    </message>
    <message>
        <source>Mill depth</source>
        <translation>عمق فرز</translation>
    </message>
    <message>
        <source>Cut width</source>
        <translation>پهنای برش</translation>
    </message>
    <message>
        <source>Outline Bit</source>
        <translation>فرز برش دور</translation>
    </message>
    <message>
        <source>Define the Outline Bit.</source>
        <translation>فرز برش دور را تعیین کنید.</translation>
    </message>
    <message>
        <source>Diameter</source>
        <translation>قطر</translation>
    </message>
    <message>
        <source>Mill Stepover</source>
        <translation>گام عمق</translation>
    </message>
    <message>
        <source>Drill Bit</source>
        <translation>مته سوراخ‌کاری</translation>
    </message>
    <message>
        <source>Define the Drill-Feedrate of your engraving bits.</source>
        <translation>سرعت پیشروی سوراخ‌کاری مته‌های حکاکی خود را تعیین کنید.</translation>
    </message>
    <message>
        <source>Drill-Feedrate</source>
        <translation>سرعت پیشروی سوراخ‌کاری</translation>
    </message>
</context>
<context>
    <name>STLWizard</name>
    <message>
        <source>Form</source>
        <translation>فرم</translation>
    </message>
    <message>
        <source>Select your .STL file</source>
        <translation>فایل ‎.STL خود را انتخاب کنید</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>باز کردن فایل</translation>
    </message>
    <message>
        <source>Measure the material</source>
        <translation>ماده را اندازه بگیرید</translation>
    </message>
    <message>
        <source>Enter the thickness of your material</source>
        <translation>ضخامت ماده خود را وارد کنید</translation>
    </message>
    <message>
        <source>Materialthickness</source>
        <translation>ضخامت قطعه</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>میلی‌متر</translation>
    </message>
    <message>
        <source>Specify the type of your material</source>
        <translation>نوع ماده خود را مشخص کنید</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>جنس قطعه</translation>
    </message>
    <message>
        <source>Measure your cutting tool</source>
        <translation>ابزار برش خود را اندازه بگیرید</translation>
    </message>
    <message>
        <source>Cutting/Object Height</source>
        <translation>ارتفاع برش/قطعه</translation>
    </message>
    <message>
        <source>Specify the Cutter Diameter         </source>
        <translation>قطر تیغ فرز را مشخص کنید         </translation>
    </message>
    <message>
        <source>cutter diameter</source>
        <translation>قطر فرز</translation>
    </message>
    <message>
        <source>Review your Settings</source>
        <translation>تنظیمات خود را بازبینی کنید</translation>
    </message>
    <message>
        <source>Material Thickness</source>
        <translation>ضخامت قطعه</translation>
    </message>
    <message>
        <source>Cutter Diameter</source>
        <translation>قطر فرز</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>بازگشت</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>بعدی</translation>
    </message>
    <message>
        <source>The file is too large to convert.</source>
        <translation>فایل برای تبدیل بیش از حد بزرگ است.</translation>
    </message>
    <message>
        <source>The file is still being converted.</source>
        <translation>فایل هنوز در حال تبدیل است.</translation>
    </message>
    <message>
        <source>Calculating the tool paths: %1 %</source>
        <translation>محاسبه مسیرهای ابزار: %1 %</translation>
    </message>
</context>
<context>
    <name>ServerHandler</name>
    <message>
        <source>PCB</source>
        <translation>برد مدار</translation>
    </message>
</context>
<context>
    <name>TcpSender</name>
    <message>
        <source>Network error
Kein Internet oder Server offline
</source>
        <translation>خطای شبکه
اینترنت در دسترس نیست یا سرور خاموش است
</translation>
    </message>
</context>
<context>
    <name>TurnOutline</name>
    <message>
        <source>The outline around the second side would take %1 passes, more than %2: it is not cut. Raise the outline bit&apos;s mill stepover in the PCB settings.</source>
        <translation>برش دور طرف دوم به %1 گذر نیاز دارد، بیش از %2: برش داده نمی‌شود. گام عمق فرز برش دور را در تنظیمات برد بیشتر کنید.</translation>
    </message>
</context>
<context>
    <name>wizardstl</name>
    <message>
        <source>3D Wizard</source>
        <translation>راهنمای سه‌بعدی</translation>
    </message>
    <message>
        <source>New Project</source>
        <translation>پروژه‌ی تازه</translation>
    </message>
    <message>
        <source>DXF</source>
        <translation>DXF</translation>
    </message>
    <message>
        <source>STL</source>
        <translation>STL</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>تصویر</translation>
    </message>
    <message>
        <source>Drag the wizard with the left mouse button.</source>
        <translation>راهنما را با دکمه‌ی چپ ماوس جابه‌جا کنید.</translation>
    </message>
</context>
</TS>
