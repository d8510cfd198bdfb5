#pragma once
// The plan file of a floor plan, an ini file in Windows-1251:
//   [Plan]
//   Name=Этаж 1
//   Image=2024123456789.jpg          the picture beside it in Plans
//   Description=
//   [Object_1]                       placed devices in drawing order, from 1 without gaps
//   X=120
//   Y=64
//   NodeDir=System_2024123456700\    the folder of the device's controller, as written
//   NodeFile=2024123456711.ini       the device's node file in that folder
// Reading stops at the first missing object number; missing keys give empty texts
// and 0. Names are returned as written: callers check them before any file use.

#include <QByteArray>
#include <QPoint>
#include <QString>

#include <vector>

struct PlanFileObject
{
    QPoint position;
    QString nodeDir;
    QString nodeFile;
    bool operator==(const PlanFileObject &) const = default;
};

struct PlanFileContent
{
    QString name;
    QString image;
    QString description;
    std::vector<PlanFileObject> objects;
    bool operator==(const PlanFileContent &) const = default;
};

namespace PlanFile {

PlanFileContent parse(const QByteArray &bytes);
/// The whole file afresh: no section of an earlier version survives.
QByteArray write(const PlanFileContent &content);

} // namespace PlanFile
