#pragma once
// ContingencyKey: the 36 characters a DANFE or DACTE printed in contingency on security paper
// (FS-DA) carries beside the access key, so the document can be checked before the authority
// knows it. NF-e and CT-e build it alike; each kind only says which party stands in it (the
// recipient, the taker) and which digit its emission form takes (DfeKind::ContingencyDigit).

#include "platform/data/Currency.h"

#include <string>
#include <string_view>

namespace dfe {

struct ContingencyKeyParts {
  bool abroad = false;        // the party's address is abroad ("EX"): state 99, no document
  int cMun = 0;               // the party's municipality; its first two digits are the state
  char emissionDigit = '0';
  std::string_view document;  // the party's CNPJ or CPF as stored, mask allowed
  qv::data::Currency value;   // the document's total (vNF, vTPrest)
  bool ownTax = false;        // its own ICMS is not zero
  bool otherTax = false;      // the second tax (ST, ICMS of another state) is not zero
  int day = 0;                // day of issue
};

// state (2) | emission (1) | document (14) | value in cents (14) | own tax 1/2 | other tax 1/2 |
// day (2) | check digit. The check digit is the modulo 11 of the access key, every character worth
// its ASCII code minus 48, so the letters of an alphanumeric CNPJ count as they do in the key.
// Empty when the document holds anything a CNPJ or CPF cannot (punctuation aside): the caller
// raises its own message rather than print a key with a wrong digit.
std::string ContingencyKey(const ContingencyKeyParts& p);

}  // namespace dfe
