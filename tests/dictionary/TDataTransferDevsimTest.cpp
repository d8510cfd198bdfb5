// A whole dictionary written to the simulated device over a pseudo-terminal and read
// back into a fresh copy of the device file.

#include "dictionary/TDataTransfer.h"

#include "platform/Cp1251Codec.h"
#include "support/DevsimProcess.h"
#include "DictionaryTestSupport.h"
#include "RequestTestSupport.h"
#include "platform/serial/SerialCapture.h"
#include "platform/serial/SystemSerialPort.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace requesttest;
using tunexa::TDataTransfer;

namespace {

// A node file with a plain object of each value kind, an array with a gap in its
// sub-indices and a hidden one, two formulas and their argument table.
const char kNodeFile[] = R"([DeviceInfo]
ProductName=Прибор
[MandatoryObjects]
SupportedObjects=0
[OptionalObjects]
SupportedObjects=0
[ManufacturerObjects]
SupportedObjects=13
1=0x2001
2=0x2002
3=0x2003
4=0x2004
5=0x2005
6=0x2006
7=0x2007
8=0x2008
9=0x2009
10=0x2010
11=0x2100
12=0x2101
13=0x2200
[2001]
ParameterName=Задержка
ObjectType=0x7
DataType=0x0005
AccessType=rw
DefaultValue=5
[2002]
ParameterName=Поправка
ObjectType=0x7
DataType=0x0002
AccessType=rw
DefaultValue=0
[2003]
ParameterName=Смещение
ObjectType=0x7
DataType=0x0003
AccessType=rw
DefaultValue=0
[2004]
ParameterName=Серийный номер
ObjectType=0x7
DataType=0x0007
AccessType=rw
DefaultValue=0
[2005]
ParameterName=Порог
ObjectType=0x7
DataType=0x0004
AccessType=rw
DefaultValue=0
[2006]
ParameterName=Включено
ObjectType=0x7
DataType=0x0001
AccessType=rw
DefaultValue=0
[2007]
ParameterName=Имя зоны
ObjectType=0x7
DataType=0x0009
AccessType=rw
HighLimit=16
DefaultValue=Зона
[2008]
ParameterName=Коэффициент
ObjectType=0x7
DataType=0x0008
AccessType=rw
DefaultValue=00000000
[2009]
ParameterName=Маска
ObjectType=0x7
DataType=0x000A
AccessType=rw
HighLimit=3
DefaultValue=000000
[2010]
ParameterName=Шлейфы
ObjectType=0x8
SubNumber=4
[2010sub0]
ParameterName=Число шлейфов
ObjectType=0x7
DataType=0x0005
AccessType=ro
DefaultValue=5
[2010sub1]
ParameterName=Шлейф 1
ObjectType=0x7
DataType=0x0006
AccessType=rw
DefaultValue=1
[2010sub3]
ParameterName=Шлейф 3
ObjectType=0x7
DataType=0x0006
AccessType=rw
DefaultValue=3
[2010sub4]
ParameterName=Шлейф 4
ObjectType=0x7
DataType=0x0006
AccessType=rw
DefaultValue=4
Hidden=1
[2100]
ParameterName=Формула 1
ObjectType=0x7
DataType=0x00F0
AccessType=rw
HighLimit=32
[2101]
ParameterName=Формула 2
ObjectType=0x7
DataType=0x00F0
AccessType=rw
HighLimit=16
[2200]
ParameterName=Аргументы
ObjectType=0x7
DataType=0x00A0
AccessType=rw
HighLimit=64
)";

// The device at controller 1, bus 2, node 3 holds other values, longer formulas and
// a longer table: what a write leaves of them must not come back in the read.
const char kDevice[] = R"(answer-time 0
object 01.02.03 2001.00 07
object 01.02.03 2002.00 05
object 01.02.03 2003.00 0005
object 01.02.03 2004.00 00000005
object 01.02.03 2005.00 00000005
object 01.02.03 2006.00 00
object 01.02.03 2007.00 5A6F6E6500
object 01.02.03 2008.00 3F800000
object 01.02.03 2009.00 010203
objects 01.02.03 2010.01-03 0007
formula 01.02.03 2100 8 0101 0102 0103 0104 0105 0106 0107 0108 0109 003C FFFF
formula 01.02.03 2101 4 0103 0104 0105 0106 003C FFFF
argtable 01.02.03 2200 16 0C000001 0C000002 0C000003 0C000004 0C000005
)";

const QString kX = QStringLiteral("0A01001F");
const QString kY = QStringLiteral("0B02180A");
const QString kZero = QStringLiteral("00000000");

void setValue(TDictionary &dictionary, quint16 index, const char *value)
{
    dictionary.FindIndex(index)->ParameterValue = QString::fromUtf8(value);
}

} // namespace

TEST(TDataTransferDevsim, DictionaryWrittenThenReadBack_IsTheSame)
{
    QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("node.dcf"));
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Cp1251Codec::encode(QString::fromUtf8(kNodeFile).replace(QLatin1Char('\n'), QStringLiteral("\r\n"))));
    file.close();

    TDictionary original;
    ASSERT_TRUE(original.LoadFromFile(fileName).ok());
    setValue(original, 0x2001, "200");
    setValue(original, 0x2002, "-1");
    setValue(original, 0x2003, "-2");
    setValue(original, 0x2004, "4000000000");
    setValue(original, 0x2005, "-100000");
    setValue(original, 0x2006, "1");
    setValue(original, 0x2007, "Зал 1");
    setValue(original, 0x2008, "3FC00000");
    setValue(original, 0x2009, "0A0B0C");
    original.FindIndex(0x2010)->GetSub(1)->ParameterValue = QStringLiteral("1000");
    original.FindIndex(0x2010)->GetSub(2)->ParameterValue = QStringLiteral("3000");
    // "X > 0 и Y" and "не X", with the table the formula compiler builds for them:
    // X, Y, and the constant 0 after every other entry in use.
    int entry = 0;
    for (const QString &code : {kX, kX, kY, kZero})
        ASSERT_TRUE(original.ArgTable.AddArgument(code, entry));
    ASSERT_EQ(entry, 2);
    original.FindIndex(0x2100)->Tokens = {0x100, 0x102, '>', 0x101, '&', 0xFFFF};
    original.FindIndex(0x2101)->Tokens = {0x100, '~', 0xFFFF};

    DevsimProcess devsim;
    ASSERT_TRUE(devsim.start(QString::fromLatin1(kDevice))) << devsim.errorText().toStdString();
    SystemSerialPort port;
    port.setPortName(devsim.slavePath());
    SerialCapture capture(&port);
    TDataTransfer transfer(&capture, &original);
    transfer.Controller = 1;
    transfer.Bus = 2;
    transfer.Node = 3;
    transfer.Connection->Timeout = 1000;
    transfer.Connection->Attempts = 2;
    QStringList errors;
    transfer.OnError = [&errors](const QString &text) { errors.append(text); };
    const bool cancel = false;

    QStringList writes;
    for (int i = 0; i < original.IndexCount(); ++i)
        transfer.AddWriteRequests(original.GetIndex(i), writes);
    transfer.AddArgTableWriteRequests(original.ArgTable, writes);
    ASSERT_TRUE(transfer.WriteList(writes, &cancel)) << errors.join(QLatin1Char('\n')).toStdString();

    TDictionary fresh;
    ASSERT_TRUE(fresh.LoadFromFile(fileName).ok());
    transfer.Dictionary = &fresh;
    QStringList reads;
    for (int i = 0; i < fresh.IndexCount(); ++i)
        transfer.AddReadRequests(fresh.GetIndex(i), reads);
    transfer.AddArgTableReadRequests(fresh.ArgTable, reads);
    QStringList replies;
    ASSERT_TRUE(transfer.ReadList(reads, replies, &cancel)) << errors.join(QLatin1Char('\n')).toStdString();
    applyReplies(transfer, fresh, replies);

    expectSameDictionary(original, fresh);
    // 9 plain objects, 2 array elements, formulas up to their end tokens (3 and 2
    // sub-indices) and the table up to its constant 0
    EXPECT_EQ(replies.size(), 9 + 2 + 3 + 2 + 3);
    EXPECT_EQ(fresh.ArgTable.GetArgument(2).Text, kZero);
    EXPECT_EQ(fresh.ArgTable.GetArgument(2).UseCount, 1);
    EXPECT_FALSE(devsim.logText().contains(QStringLiteral("REFUSED"))) << devsim.logText().toStdString();
}
