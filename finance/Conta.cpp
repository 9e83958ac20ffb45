#include "finance/Conta.h"

#include <memory>

#include "core/base/Erros.h"
#include "core/data/RegistroClasses.h"
#include "platform/data/DataSet.h"
#include "platform/text/Texto.h"
#include "platform/text/Inteiro.h"

namespace qv::finance {

namespace {

// A typed number: 0 when empty or not a whole number.
std::int64_t NumeroDigitado(const qv::core::Variant& v) {
  if (v.IsEmptyOrNull()) return 0;
  if (v.IsNumeric()) return v.AsInt64();
  const std::string s = v.AsString();
  if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos || s.size() > 18) return 0;
  return qv::text::InteiroCampo<std::int64_t>(s, "Conta");
}

// An account that issues slips names its bank and the agreement under which the bank charges (its
// "Convênio", or the beneficiary code that some banks give instead); without them every slip would
// be refused at the converter, after the account was saved.
void ValidaBoleto(const TConta& conta) {
  if (conta.GetCampo("GERABOLETO").AsString() != "S") return;
  if (NumeroDigitado(conta.GetCampo("CODIGOBANCO")) == 0)
    throw qv::core::AppError("\"Banco\" - Preenchimento obrigatório na conta que gera boleto!", "Erro");
  const qv::core::TClasseBase* configuracao = nullptr;
  for (const auto& item : conta.Itens())
    if (item && item->NomeClasse() == "TConfiguracaoBoleto") configuracao = item.get();
  const auto vazio = [&](const char* campo) {
    return !configuracao || std::string(qv::text::Apara(configuracao->GetCampo(campo).AsString())).empty();
  };
  if (vazio("CODIGOCONVENIO") && vazio("CODIGOCEDENTE"))
    throw qv::core::AppError(
        "\"Convênio\" (ou \"Nº Cedente\") da aba Inf. Cedente - Preenchimento obrigatório na conta que gera boleto!",
        "Erro");
  // Every slip carries the kind of title; without it the first slip would be refused.
  if (vazio("ESPECIETITULO"))
    throw qv::core::AppError(
        "\"Espécie Título\" da aba Inf. Título - Preenchimento obrigatório na conta que gera boleto!", "Erro");
}

void Preenche(TConta& conta, std::string_view objetoitem, qv::data::DataSet& cds, bool antigos) {
  cds.DisableControls();
  cds.First();
  while (!cds.Eof()) {
    std::shared_ptr<qv::core::TClasseBase> item = qv::core::TRegistroClasses::CriaOuGenerica(objetoitem);
    item->ClientDatasetToObjeto(cds);
    if (antigos) {
      conta.AddItemOld(item);
    } else {
      if (conta.GetCampo("CODIGO").AsInt64() > 0) item->SetCampo("CODCONTA", conta.GetCampo("CODIGO"));
      conta.AddItem(item);
    }
    cds.Next();
  }
  cds.EnableControls();
}

}  // namespace

TConta::TConta() : TClasseBase("TConta") {}

void TConta::AntesDeInserir() {
  TClasseBase::AntesDeInserir();
  SetCampo("SALDOATUAL", qv::data::Currency());
  if (GetCampo("CONTABANCARIA").AsString() != "S") return;
  if (NumeroDigitado(GetCampo("NUMEROCONTA")) == 0)
    throw qv::core::AppError("\"Número da Conta\" - Preenchimento obrigatório!", "Erro");
  if (NumeroDigitado(GetCampo("NUMEROAGENCIA")) == 0)
    throw qv::core::AppError("\"Número da Agência\" - Preenchimento obrigatório!", "Erro");
  ValidaBoleto(*this);
}

void TConta::AntesDeAtualizar() {
  TClasseBase::AntesDeAtualizar();
  ValidaBoleto(*this);
}

qv::data::Currency TConta::GetSaldoConta(std::int64_t pCodigoConta) {
  if (pCodigoConta == 0) return {};
  TConta conta;
  if (!conta.Read(std::to_string(pCodigoConta))) return {};
  return conta.GetCampo("SALDOATUAL").AsCurrency();
}

void TConta::preencheItens(std::string_view objetoitem, qv::data::DataSet& cds) {
  Preenche(*this, objetoitem, cds, false);
}

void TConta::preencheItensOld(std::string_view objetoitem, qv::data::DataSet& cds) {
  Preenche(*this, objetoitem, cds, true);
}

}  // namespace qv::finance
