#pragma once
// The pieces of a WS-Security UsernameToken header the municipal services share: the Security element's
// opening with its two OASIS namespaces, and the clear-text password type.
#include <string_view>

namespace nfse::provider::unidades {

inline constexpr std::string_view kAberturaWsSecurity =
    "<wsse:Security soapenv:mustUnderstand=\"1\" "
    "xmlns:wsse=\"http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-secext-1.0.xsd\" "
    "xmlns:wsu=\"http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-utility-1.0.xsd\">";
inline constexpr std::string_view kSenhaTextoWsSecurity =
    "<wsse:Password "
    "Type=\"http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-username-token-profile-1.0#PasswordText\">";

}  // namespace nfse::provider::unidades
