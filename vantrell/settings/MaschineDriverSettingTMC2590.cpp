/*
 * Shows the registers of one TMC2590 stepper driver as edits holding bit strings, and converts
 * between those edits and whole register words. One table of bit fields per register serves both
 * directions: an incoming word fills the edits, and a button packs them into a decimal word. Until
 * initFluidNC is called, words leave as "(VRX:" text through the writeMessage signal. After it
 * they go out as configuration assignments followed by "$MI", register values come from the answer
 * to a query, and the status comes from feedback lines.
 */
#include "vantrell/settings/MaschineDriverSettingTMC2590.h"

#include "ui_MaschineDriverSettingTMC2590.h"
#include "vantrell/grbl/GrblSender.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/jobs/GcodeState.h"
#include "vantrell/settings/MachineCommand.h"
#include "vantrell/settings/SettingsLog.h"

namespace {

// The registers' names as FluidNC's configuration and its query replies spell them, and the
// constant each word starts from: bits 19..17 select the register.
struct RegisterKind
{
    const char* name;
    quint32 constant;
};
// Indexed by Register, so the rows must keep the enum's order; setSettings also casts a row's
// index back to a Register.
constexpr RegisterKind registerKinds[] = {
    {"DRVCTRL", 0x00000}, {"CHOPCONF", 0x80000}, {"SMARTEN", 0xA0000}, {"SGCSCONF", 0xC0000}, {"DRVCONF", 0xE0000},
};

// Bits that tell the registers apart.
constexpr quint32 WriteBit19 = 1u << 19;
constexpr quint32 WriteBit18 = 1u << 18;
constexpr quint32 WriteBit17 = 1u << 17;

// The status word carries the chip's read response moved up by four bits: flags in bits 4..11
// (stall at 4 up to standstill at 11), the 10-bit load value from bit 14.
constexpr int FirstFlagBit = 4;
constexpr int LoadShift = 14;
constexpr quint32 LoadMask = 0x3FF;

// A decimal word as the board or FluidNC writes it; anything that is no number reads as 0.
quint32 decimalWord(const QString& text)
{
    bool ok = false;
    const quint32 word = text.trimmed().toUInt(&ok, 10);
    return ok ? word : 0;
}

} // namespace

MaschineDriverSettingTMC2590::MaschineDriverSettingTMC2590(QWidget* parent)
    : QWidget(parent), ui(new Ui::MaschineDriverSettingTMC2590)
{
    ui->setupUi(this);
    // Each entry is edit, lowest bit, width. The fields of a register must not overlap, and a bit
    // that no field covers goes out as the register's constant has it.
    fields[DRVCTRL] = {{ui->lineEdit_INTPOL, 9, 1}, {ui->lineEdit_DEDGE, 8, 1}, {ui->lineEdit_MRES, 0, 4}};
    fields[CHOPCONF] = {{ui->lineEdit_TBL, 15, 2},  {ui->lineEdit_CHM, 14, 1},  {ui->lineEdit_RNDTF, 13, 1},
                        {ui->lineEdit_HDEC, 11, 2}, {ui->lineEdit_HEND, 7, 4},  {ui->lineEdit_HSTRT, 4, 3},
                        {ui->lineEdit_TOFF, 0, 4}};
    fields[SMARTEN] = {{ui->lineEdit_SEIMIN, 15, 1}, {ui->lineEdit_SEDN, 13, 2}, {ui->lineEdit_SEMAX, 8, 4},
                       {ui->lineEdit_SEUP, 5, 2},    {ui->lineEdit_SEMIN, 0, 4}};
    fields[SGCSCONF] = {{ui->lineEdit_SFILT, 16, 1}, {ui->lineEdit_SGT, 8, 7}, {ui->lineEdit_CS, 0, 5}};
    fields[DRVCONF] = {{ui->lineEdit_SLPH, 14, 2},   {ui->lineEdit_SLPL, 12, 2},   {ui->lineEdit_SLP, 11, 1},
                       {ui->lineEdit_DIS_S2G, 10, 1}, {ui->lineEdit_TS2G, 8, 2},    {ui->lineEdit_SDOFF, 7, 1},
                       {ui->lineEdit_VSENSE, 6, 1},   {ui->lineEdit_RDSEL, 4, 2},   {ui->lineEdit_OTSENS, 3, 1},
                       {ui->lineEdit_SHRTSENS, 2, 1}, {ui->lineEdit_EN_PFD, 1, 1}, {ui->lineEdit_EN_S2VS, 0, 1}};
    // In bit order from FirstFlagBit: setStatus pairs label i with bit 4 + i, so moving a label
    // here changes the flag it shows.
    flagLabels = {ui->label_ST,     ui->label_OT,  ui->label_OTPW, ui->label_SHORTA,
                  ui->label_SHORTB, ui->label_OLA, ui->label_OLB,  ui->label_STST};
}

MaschineDriverSettingTMC2590::~MaschineDriverSettingTMC2590()
{
    delete ui;
}

void MaschineDriverSettingTMC2590::setDriverName(const QString& name)
{
    driverName = name;
}

// The text has its most significant bit first. With "10", width 2 and lowBit 11, the '0' clears
// bit 11 and the '1' sets bit 12, which adds 4096. A wrong length leaves the word untouched, but a
// wrong character may leave it partly changed, so the word counts only when the result is true.
bool MaschineDriverSettingTMC2590::packBitField(const QString& text, int width, int lowBit, quint32& word)
{
    if (text.size() != width)
        return false;
    for (int i = 0; i < width; ++i) {
        const QChar c = text.at(width - 1 - i);
        const quint32 bit = 1u << (lowBit + i);
        if (c == QLatin1Char('1'))
            word |= bit;
        else if (c == QLatin1Char('0'))
            word &= ~bit;
        else
            return false;
    }
    return true;
}

// Starting from the constant keeps the register's address bits in the word. CHOPCONF with TBL
// "10", TOFF "0100" and zeros elsewhere gives 524288 + 65536 + 4 = "589828". An empty string means
// a field was refused; a register whose bits are all zero still yields "0".
QString MaschineDriverSettingTMC2590::buildRegisterWord(Register reg) const
{
    quint32 word = registerKinds[reg].constant;
    bool ok = true;
    // Every field is packed, also after one has failed.
    for (const BitField& field : fields[reg])
        ok = packBitField(field.edit->text(), field.width, field.lowBit, word) && ok;
    return ok ? QString::number(word) : QString();
}

void MaschineDriverSettingTMC2590::showRegisterWord(Register reg, quint32 word)
{
    for (const BitField& field : qAsConst(fields[reg])) {
        // Starts as zeros at full width, because packBitField refuses a text whose leading zeros
        // are missing.
        QString bits(field.width, QLatin1Char('0'));
        for (int i = 0; i < field.width; ++i) {
            if (word & (1u << (field.lowBit + i)))
                bits[field.width - 1 - i] = QLatin1Char('1');
        }
        field.edit->setText(bits);
    }
}

// Bit 19 is tested first: when it is clear the word is DRVCTRL, whatever bits 18 and 17 hold.
// 0xA0000 has bits 19 and 17 set and bit 18 clear, hence SMARTEN.
MaschineDriverSettingTMC2590::Register MaschineDriverSettingTMC2590::registerOf(quint32 word)
{
    if (!(word & WriteBit19))
        return DRVCTRL;
    if (word & WriteBit18)
        return (word & WriteBit17) ? DRVCONF : SGCSCONF;
    return (word & WriteBit17) ? SMARTEN : CHOPCONF;
}

// The words may come in any order, since each names its register by its own upper bits.
// "524292|655360" puts "0100" into TOFF and then zeros into the SMARTEN fields.
void MaschineDriverSettingTMC2590::setRegisters(const QString& words)
{
    for (const QString& part : words.split(QLatin1Char('|'))) {
        const quint32 word = decimalWord(part);
        showRegisterWord(registerOf(word), word);
    }
}

// For example 1638416 is 100 * 16384 + 16: bit 4 is set, so the ST label reads "Error", the other
// flags read "OK", and the load shows 100.
void MaschineDriverSettingTMC2590::setStatus(const QString& text)
{
    const quint32 word = decimalWord(text);
    for (int i = 0; i < flagLabels.size(); ++i)
        flagLabels.at(i)->setText(word & (1u << (FirstFlagBit + i)) ? tr("Error") : tr("OK"));
    ui->label_load->setText(QString::number((word >> LoadShift) & LoadMask));
}

void MaschineDriverSettingTMC2590::sendLine(const QString& line)
{
    MachineCommand::write(GcodeState::lineMessage(line));
}

void MaschineDriverSettingTMC2590::sendMotorInit()
{
    sendLine(QStringLiteral("$MI"));
}

// Only 'S' stores a value on FluidNC, as path/CHOPCONF=589828 for instance; any other command just
// triggers "$MI" there. On the kit board the command letter is sent along with the word in either
// case.
void MaschineDriverSettingTMC2590::sendRegister(Register reg, QChar command)
{
    const QString word = buildRegisterWord(reg);
    const QString text = QStringLiteral("(VRX:") + driverName + command + QLatin1Char('|') + word + QStringLiteral(")\n");
    qCDebug(lcSettings) << text;
    // A field that is no bit string of its width: nothing goes out, and the page stays as it is.
    if (word.isEmpty())
        return;
    if (!fluidNC) {
        Q_EMIT writeMessage(text);
        return;
    }
    // "$MI" initialises the motors again with the new value and reports the drivers' status.
    if (command == QLatin1Char('S'))
        sendLine(fluidNCPath + QLatin1Char('/') + QLatin1String(registerKinds[reg].name) + QLatin1Char('=') + word);
    sendMotorInit();
}

void MaschineDriverSettingTMC2590::on_pushButton_check_clicked()
{
    // The check carries the DRVCTRL word too, so a malformed field in that group stops it, on
    // FluidNC as well.
    sendRegister(DRVCTRL, QLatin1Char('T'));
}

void MaschineDriverSettingTMC2590::on_pushButton_DRVCTR_clicked()
{
    sendRegister(DRVCTRL, QLatin1Char('S'));
}

void MaschineDriverSettingTMC2590::on_pushButton_chopper_clicked()
{
    sendRegister(CHOPCONF, QLatin1Char('S'));
}

void MaschineDriverSettingTMC2590::on_pushButton_coolstep_clicked()
{
    sendRegister(SMARTEN, QLatin1Char('S'));
}

void MaschineDriverSettingTMC2590::on_pushButton_Stallguard_clicked()
{
    sendRegister(SGCSCONF, QLatin1Char('S'));
}

void MaschineDriverSettingTMC2590::on_pushButton_driver_clicked()
{
    sendRegister(DRVCONF, QLatin1Char('S'));
}

// The path serves twice: sent alone it queries the driver's configuration, and sendRegister puts
// it in front of each assignment. The axis letter picks this driver's lines out of the feedback.
// Without a sender at the time of the call, the diagnostic lines stay unconnected until a later
// call finds one.
void MaschineDriverSettingTMC2590::initFluidNC(const QString& path, const QString& axis)
{
    fluidNC = true;
    fluidNCPath = path;
    axisLetter = axis;
    queryMessage = GcodeState::lineMessage(path);
    // Connected before the message goes out: a line the link refuses completes at once.
    connect(queryMessage.data(), &GRBL::Message::GrblMessage::msgFinished, this,
            &MaschineDriverSettingTMC2590::setSettings);
    MachineCommand::write(queryMessage);
    // Once: every call repeats the query, but each diagnostic line is to be read once.
    if (GRBL::GrblSender* sender = Maschine::instance()->getSender())
        connect(sender->getStatus(), &GRBL::Status::emitFeedbackMessage, this,
                &MaschineDriverSettingTMC2590::setFluidNCStatus, Qt::UniqueConnection);
}

// The signal's text is not used; the values are read from the raw response lines of the latest
// query. Here the label decides the register, not the word's upper bits: "CHOPCONF: 589828" loses
// its label and the rest is parsed as the word.
void MaschineDriverSettingTMC2590::setSettings(QString)
{
    qCDebug(lcSettings) << "MaschineDriverSettingTMC2590::setSettings" << axisLetter;
    if (!queryMessage)
        return;
    for (QString line : queryMessage->getRawResponse()) {
        for (int reg = 0; reg < RegisterCount; ++reg) {
            const QString label = QLatin1String(registerKinds[reg].name) + QLatin1Char(':');
            if (!line.contains(label))
                continue;
            const quint32 word = decimalWord(line.remove(label));
            showRegisterWord(Register(reg), word);
            break;
        }
    }
}

// Feedback for other axes arrives here as well, hence the axis test. "[MSG:INFO: X Axis
// Diag:1638416]" is stripped to " X Axis Diag:1638416", and the part after the colon goes to
// setStatus.
void MaschineDriverSettingTMC2590::setFluidNCStatus(QString data)
{
    if (!data.contains(axisLetter + QStringLiteral(" Axis")) || !data.contains(QLatin1String("Diag:")))
        return;
    data.remove(QLatin1String("[MSG:INFO:")).remove(QLatin1Char(']'));
    const QStringList parts = data.split(QLatin1Char(':'));
    // Exactly one colon may be left after the prefix is removed; otherwise the line is dropped and
    // the labels keep their last values.
    if (parts.size() != 2)
        return;
    qCDebug(lcSettings) << "MaschineDriverSettingTMC2590::setFluidNCStatus" << axisLetter << parts.at(1);
    setStatus(parts.at(1));
}
