#pragma once
// The driver's working state and the readers of stored values its operations share; private to
// the driver's sources.
#include <charconv>
#include <cmath>
#include <optional>

#include "bankslips/Enumeracoes.h"
#include "bankslips/MotorBoleto.h"
#include "engines/core/comp/RIDoVizaSmtp.h"
#include "bankslips/impressao/BoletoFCPdf.h"
#include "core/data/ClasseBase.h"
#include "core/data/Filtro.h"
#include "finance/boletos/BoletoUtil.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"

namespace qv::finance::boletos {

struct TBoletoUtil::Estado {
  qv::boleto::TMotorBoleto motor;
  std::unique_ptr<qv::core::TClasseBase> conta = std::make_unique<qv::core::TClasseBase>("TConta");
  std::unique_ptr<qv::core::TClasseBase> configuracao = std::make_unique<qv::core::TClasseBase>("TConfiguracaoBoleto");
  const qv::core::TListaObjetos* titulos = nullptr;
  std::vector<TTomador> tomadores;
  std::int64_t ultimoLido = 0;  // the account's counter as this workstation read it
  qv::boleto::TBoletoFCPdf impressao;
  dfe::TRIDoVizaSmtp mail;
};

// A setting read as a whole number; nullopt when it is not one.
inline std::optional<std::int64_t> Inteiro(const qv::core::Variant& v) {
  const std::string texto(qv::text::Apara(v.AsString()));
  std::int64_t n = 0;
  const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), n);
  if (texto.empty() || erro != std::errc() || fim != texto.data() + texto.size()) return std::nullopt;
  return n;
}

inline std::int64_t Int(const qv::core::Variant& v, std::int64_t padrao = 0) {
  // An integer as it is: a key read through a double loses its last digits past 2^53.
  if (v.Type() == qv::data::VarType::Int) return v.AsInt64();
  // A value kept as a number is a whole one, or none (rounded, 2.5 was another setting).
  if (v.IsNumeric()) return qv::text::InteiroExato<std::int64_t>(v.AsDouble()).value_or(padrao);
  return Inteiro(v).value_or(padrao);
}

inline qv::data::Date Dia(const qv::core::Variant& v) {
  if (v.IsEmptyOrNull()) return qv::data::Date();
  return v.AsDate();
}

// A setting read as an amount in the user's number format ("0,50" or "0.50"); 0 when it is not one.
inline qv::data::Currency Valor(const qv::core::Variant& v) {
  if (v.IsNumeric()) return v.AsCurrency();
  return qv::data::Currency::Parse(qv::text::Apara(v.AsString())).value_or(qv::data::Currency());
}

// The IN-list text of codes, in the shape the slip queries take.
inline qv::core::TListaIn ListaCodigos(const std::vector<std::int64_t>& codigos) {
  std::vector<qv::core::Variant> v;
  v.reserve(codigos.size());
  for (auto c : codigos) v.emplace_back(c);
  return qv::core::TFiltro::GeraArrayFiltro(v, qv::core::ftInteger);
}

// A payer's person kind by its document's digits: 11 a person, 14 a company.
inline qv::boleto::TPessoaBoleto PessoaDoDocumento(const std::string& digitos) {
  return digitos.size() == 11   ? qv::boleto::TPessoaBoleto::pFisica
         : digitos.size() == 14 ? qv::boleto::TPessoaBoleto::pJuridica
                                : qv::boleto::TPessoaBoleto::pOutras;
}

}  // namespace qv::finance::boletos
