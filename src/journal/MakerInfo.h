#pragma once
// The maker's details printed in the header and footer of every exported page.

namespace MakerInfo {

inline constexpr char kName[] = "Орника";
inline constexpr char kLegalName[] = "ООО Орника";
inline constexpr char kPostalAddress[] = "123000, г. Москва, ул. Примерная, д. 1";
inline constexpr char kTelephones[] = "тел.: +7 (000) 000-00-00, факс: +7 (000) 000-00-01";
inline constexpr char kWebSite[] = "www.ornika.example";
inline constexpr char kMail[] = "info@ornika.example";

} // namespace MakerInfo
