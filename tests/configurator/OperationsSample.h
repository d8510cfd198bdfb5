#pragma once
// A node file of a device with formulas, and the devices that the operations meet:
// one that holds other values and its own argument table, and a blank one. Shared by
// the operations' tests and the tests of Tunexa run as a process.

#include <QString>

// Plain objects of each kind and access, an array whose sub-indices have a gap, two
// formulas (the first fills its 8 bytes exactly) with their argument table, objects the
// tree does not show, and the designer's node object whose sub-indices 6 to A the
// configurator never loads.
inline const char kNodeFile[] = R"([DeviceInfo]
ProductName=Прибор
[MandatoryObjects]
SupportedObjects=1
1=0x1000
[OptionalObjects]
SupportedObjects=0
[ManufacturerObjects]
SupportedObjects=11
1=0x2001
2=0x2002
3=0x2003
4=0x2004
5=0x2005
6=0x2010
7=0x2100
8=0x2101
9=0x2200
10=0x2300
11=0x3000
[1000]
ParameterName=Тип прибора
ObjectType=0x7
DataType=0x0007
AccessType=ro
DefaultValue=0x191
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
DefaultValue=-3
[2003]
ParameterName=Версия
ObjectType=0x7
DataType=0x0006
AccessType=ro
DefaultValue=1
[2004]
ParameterName=Код доступа
ObjectType=0x7
DataType=0x0006
AccessType=wo
DefaultValue=1234
[2005]
ParameterName=Имя зоны
ObjectType=0x7
DataType=0x0009
AccessType=rw
HighLimit=16
DefaultValue=Зона
[2010]
ParameterName=Шлейфы
ObjectType=0x8
SubNumber=3
[2010sub0]
ParameterName=Число шлейфов
ObjectType=0x7
DataType=0x0005
AccessType=ro
DefaultValue=3
[2010sub1]
ParameterName=Шлейф 1
ObjectType=0x7
DataType=0x0006
AccessType=rw
DefaultValue=100
[2010sub3]
ParameterName=Шлейф 3
ObjectType=0x7
DataType=0x0006
AccessType=rw
DefaultValue=300
[2100]
ParameterName=Формула 1
ObjectType=0x7
DataType=0x00F0
AccessType=rw
HighLimit=8
ParameterValue=Дат[3,17].Пожар и Дат[3,18].Неисправность
[2101]
ParameterName=Формула 2
ObjectType=0x7
DataType=0x00F0
AccessType=rw
HighLimit=32
ParameterValue=Дат[3,17].Запыленность > 5 или Пульт.ДЫМ
[2200]
ParameterName=Аргументы
ObjectType=0x7
DataType=0x00A0
AccessType=rw
HighLimit=64
[2300]
ParameterName=Скрытый
ObjectType=0x7
DataType=0x0005
AccessType=rw
DefaultValue=1
Hidden=1
[3000]
ParameterName=Информация об узле
ObjectType=0x9
SubNumber=6
Hidden=1
[3000sub0]
ParameterName=NrOfObjects
ObjectType=0x7
DataType=0x0005
AccessType=ro
DefaultValue=5
[3000sub1]
ParameterName=Идентификатор типа узла
ObjectType=0x7
DataType=0x0009
AccessType=rw
ParameterValue=ИПД
[3000sub2]
ParameterName=Номер типа узла
ObjectType=0x7
DataType=0x0005
AccessType=rw
ParameterValue=3
[3000sub3]
ParameterName=База данных аргументов
ObjectType=0x7
DataType=0x0009
AccessType=rw
ParameterValue=ArgDef.mdb
[3000sub4]
ParameterName=Класс узла
ObjectType=0x7
DataType=0x0009
AccessType=rw
ParameterValue=TDetector
[3000sub5]
ParameterName=Индекс иконки
ObjectType=0x7
DataType=0x0005
AccessType=rw
ParameterValue=4
[3000sub6]
ParameterName=Минимальный адрес
ObjectType=0x7
DataType=0x0005
AccessType=rw
ParameterValue=1
[3000sub7]
ParameterName=Максимальный адрес
ObjectType=0x7
DataType=0x0005
AccessType=rw
ParameterValue=250
[3000sub8]
ParameterName=Vivor
ObjectType=0x7
DataType=0x0005
AccessType=rw
ParameterValue=17
[3000sub9]
ParameterName=Автоматическая адресация
ObjectType=0x7
DataType=0x0005
AccessType=rw
ParameterValue=0
[3000subA]
ParameterName=Мониторинг
ObjectType=0x7
DataType=0x0005
AccessType=rw
ParameterValue=1
)";

// The device holds other values, and its formulas name its own table: entry 3 is the
// constant 7 where the file's table has 5 at that place.
inline const char kOtherDevice[] = R"(answer-time 0
object 01.02.03 2001.00 2A
object 01.02.03 2002.00 FE
object 01.02.03 2003.00 0102
object 01.02.03 2004.00 0000
object 01.02.03 2005.00 C7E0EB00
object 01.02.03 2010.01 0007
object 01.02.03 2010.03 0009
formula 01.02.03 2100 2 0100 0101 005E FFFF
formula 01.02.03 2101 8 0102 0103 003C 0104 0026 FFFF
argtable 01.02.03 2200 16 03113001 03123002 03113801 00000007 01000004
)";

// A device that holds nothing yet but the read-only version (which no write sends) and
// the room for its formulas and table.
inline const char kBlankDevice[] = R"(answer-time 0
object 01.02.03 2003.00 0001
formula 01.02.03 2100 2
formula 01.02.03 2101 8
argtable 01.02.03 2200 16
)";

inline const QString kFormula1 = QStringLiteral("Дат[3,17].Пожар и Дат[3,18].Неисправность");
inline const QString kFormula2 = QStringLiteral("Дат[3,17].Запыленность > 5 или Пульт.ДЫМ");
