#pragma once
// The parties of a freight document as an outside file gives them (an NF-e's XML, a CT-e's, a
// shipper's EDI line), found in the person register of the logged network or registered there.

#include <memory>
#include <string>

#include "core/data/ClasseBase.h"

namespace qv::cte {

// A party of a freight document as its file gives it, to be found or registered.
struct ParteXml {
  std::string documento;  // CNPJ (14 digits) or CPF
  std::string nome, razao, ie, fone, xLgr, nro, xCpl, xBairro, xMun, uf, xPais;
  int cMun = 0, cep = 0, cPais = 0;
};
// The registered person of the network with the document (and, for an individual when asked, the
// state registration); CODIGO 0 when none.
std::unique_ptr<qv::core::TClasseBase> ProcuraPessoaXml(const std::string& documento, const std::string& ie,
                                                        bool comIe);
// Registers the party as a client with its main address, in one batch, and reads it back.
std::unique_ptr<qv::core::TClasseBase> CadastraPessoaXml(const ParteXml& parte);
// The XML's phone (6 to 14 digits, perhaps with the country code, a trunk 0 and a carrier) as the
// register writes phones: "(27)3333-4444", "(27)99988-7766"; a number without area code as digits.
std::string TelefoneXml(const std::string& fone);

}  // namespace qv::cte
