#pragma once
// A small device file with one object of every kind the configurator's tree and
// frames tell apart, and helpers to read it or write it as a Windows-1251 file.

#include "dictionary/DictionaryReader.h"
#include "dictionary/TDictionary.h"
#include "platform/Cp1251Codec.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

// Objects in file order:
//   0x1000 below the shown range         0x2000 UNSIGNED8 0..255, default 10, rw
//   0x2001 ARRAY, sub 0 (count), 1..4, a hidden sub 3 and sub 255
//   0x2002 hidden, with a sub-index        0x2003 VISIBLE_STRING of 16, const
//   0x2004 RECORD, sub 0 and 1 (ro)        0x2005 formula 0xF0, default, limit 30
//   0x2006 INTEGER16 without limits, wo    0x6000 above the shown range
inline const QString kDeviceFileSample = QStringLiteral(R"([FileInfo]
FileName=sample.dcf
FileVersion=3
CreationTime=09:05AM
CreationDate=03-07-2011
Description=Извещатель для проверок

[DeviceInfo]
ProductName=ИПР

[DeviceComissioning]
NodeName=ИПР левый

[Comments]
Lines=2
Line1=Первая строка
Line2=Вторая строка

[MandatoryObjects]
SupportedObjects=1
1=0x1000

[OptionalObjects]
SupportedObjects=0

[ManufacturerObjects]
SupportedObjects=8
1=0x2000
2=0x2001
3=0x2002
4=0x2003
5=0x2004
6=0x2005
7=0x2006
8=0x6000

[1000]
ParameterName=Тип устройства
ObjectType=0x7
DataType=0x0007
AccessType=ro
DefaultValue=0x191

[2000]
ParameterName=Задержка
UserText=вход 1
ObjectType=0x7
DataType=0x0005
AccessType=rw
LowLimit=0
HighLimit=255
DefaultValue=10
Denotation=Задержка срабатывания, с

[2001]
ParameterName=Пороги
ObjectType=0x8
DataType=0x0006
AccessType=rw
SubNumber=6

[2001sub0]
ParameterName=Число элементов
ObjectType=0x7
DataType=0x0005
AccessType=ro
DefaultValue=4

[2001sub1]
ParameterName=Порог 1
ObjectType=0x7
DataType=0x0006
AccessType=rw
LowLimit=0
HighLimit=1000
DefaultValue=100

[2001sub2]
ParameterName=Порог 2
ObjectType=0x7
DataType=0x0006
AccessType=rw
DefaultValue=200

[2001sub3]
ParameterName=Порог скрытый
ObjectType=0x7
DataType=0x0006
AccessType=rw
Hidden=1

[2001sub4]
ParameterName=Порог 4
ObjectType=0x7
DataType=0x0006
AccessType=rw

[2001subFF]
ParameterName=Служебный
ObjectType=0x7
DataType=0x0007
AccessType=ro

[2002]
ParameterName=Скрытый
ObjectType=0x8
DataType=0x0005
AccessType=rw
SubNumber=1
Hidden=1

[2002sub1]
ParameterName=Элемент скрытого
ObjectType=0x7
DataType=0x0005
AccessType=rw

[2003]
ParameterName=Название
ObjectType=0x7
DataType=0x0009
AccessType=const
HighLimit=16
DefaultValue=Вход

[2004]
ParameterName=Запись
ObjectType=0x9
SubNumber=2

[2004sub0]
ParameterName=Число элементов
ObjectType=0x7
DataType=0x0005
AccessType=ro
DefaultValue=1

[2004sub1]
ParameterName=Версия
ObjectType=0x7
DataType=0x0006
AccessType=ro
DefaultValue=5

[2005]
ParameterName=Формула
ObjectType=0x8
DataType=0x00F0
AccessType=rw
HighLimit=30
DefaultValue=Истина

[2006]
ParameterName=Смещение
ObjectType=0x7
DataType=0x0003
AccessType=wo

[6000]
ParameterName=Профиль
ObjectType=0x7
DataType=0x0005
AccessType=rw
)");

/// The sample file without its formula: a file with formulas needs its argument table.
inline QString sampleWithoutFormulas()
{
    return QString(kDeviceFileSample)
        .replace(QStringLiteral("DataType=0x00F0"), QStringLiteral("DataType=0x0005"))
        .replace(QStringLiteral("DefaultValue=Истина"), QStringLiteral("DefaultValue=1"));
}

/// The device file with a ninth manufacturer object, 0x2007, listed but without a
/// section of its own, as public device files may list objects.
inline QString withObjectListedWithoutSection(QString text)
{
    return text.replace(QStringLiteral("SupportedObjects=8\n"), QStringLiteral("SupportedObjects=9\n"))
        .replace(QStringLiteral("8=0x6000\n"), QStringLiteral("8=0x6000\n9=0x2007\n"));
}

inline void readSample(TDictionary &dictionary, const QString &text = kDeviceFileSample)
{
    const Result<void> read = DictionaryReader::readText(text, dictionary);
    ASSERT_TRUE(read) << read.errorText().toStdString();
}

/// Writes a device file as the programs store it: Windows-1251 with CR LF.
inline void writeDeviceFile(const QString &path, const QString &text = kDeviceFileSample)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    QString crlf = text;
    file.write(Cp1251Codec::encode(crlf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"))));
}
