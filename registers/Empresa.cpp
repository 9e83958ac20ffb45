#include "registers/Empresa.h"

#include "core/base/Erros.h"
#include "core/data/GatewaySQL.h"
#include "core/data/RegistroClasses.h"
#include "core/net/Sessao.h"
#include "platform/data/DataSet.h"
#include "registers/Pessoa.h"

namespace qv::registers {

using qv::core::Variant;

TEmpresa::TEmpresa() : TClasseBase("TEmpresa") {}

bool TEmpresa::Read(std::string_view v1, std::string_view v2, std::string_view v3) {
  ListCnae.reset();
  ListContador.reset();
  erroDetalhes_.clear();
  const bool achou = TClasseBase::Read(v1, v2, v3);
  if (!erroDetalhes_.empty()) {
    ListCnae.reset();
    ListContador.reset();
    throw qv::core::AppError("Falha ao ler os dados da empresa!", erroDetalhes_);
  }
  return achou;
}

void TEmpresa::DepoisDoRead() {
  TClasseBase::DepoisDoRead();
  auto le = [this](const char* classe, std::unique_ptr<TListaObjetos>& lista) {
    lista.reset();
    try {
      auto detalhe = qv::core::TRegistroClasses::CriaOuGenerica(classe);
      detalhe->SetFiltro("CODEMPRESA", qv::core::tcIgual, GetCampo("CODIGO"), {}, true);
      auto cds = std::make_unique<qv::data::DataSet>();
      detalhe->BDToList(*cds);
      auto objetos = detalhe->ClientDataSetToList(std::move(cds));
      if (!objetos.empty()) lista = std::make_unique<TListaObjetos>(std::move(objetos));
    } catch (const std::exception& e) {
      erroDetalhes_ += e.what();
      erroDetalhes_ += '\n';
    }
  };
  le("TCnae", ListCnae);
  le("TContador", ListContador);
}

void TEmpresa::preencheItensOld(std::string_view objetoitem, qv::data::DataSet& cds) {
  for (auto& o : ObjetosDasLinhas(objetoitem, cds)) ItensOldEmpresa.push_back(std::move(o));
}

void TEmpresa::preencheItens(std::string_view objetoitem, qv::data::DataSet& cds) {
  for (const auto& old : ItensOldEmpresa)
    if (old && old->NomeClasse() == objetoitem) {
      old->SetCamposCarregados(true);
      AddItemOld(old);
    }
  for (auto& item : ObjetosDasLinhas(objetoitem, cds)) {
    item->SetCampo("CODEMPRESA", GetCampo("CODIGO"));
    if (!item->Valida()) {
      std::string faltam;
      for (const auto& e : item->Ferro()) faltam += e + "\n";
      throw qv::core::AppError("Erro no preenchimento da Empresa", faltam);
    }
    AddItem(std::move(item));
  }
}

std::int64_t TEmpresa::RodaGenerator() {
  const std::int64_t v = ChaveNova();
  SetCampo("CODIGO", Variant(v));
  return v;
}

TCnae::TCnae() : TClasseBase("TCnae") {}

void TCnae::AntesDePesquisar() {
  if (FiltroByName("CODEMPRESA")) return;
  if (const auto* s = qv::core::Sessao(); s && s->IDEmpresa() > 0)
    SetFiltro("CODEMPRESA", qv::core::tcIgual, Variant(s->IDEmpresa()));
}

}  // namespace qv::registers
