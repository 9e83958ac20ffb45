#include "fleet/records/ControleViagens.h"

#include "core/base/Erros.h"
#include "core/data/GatewaySQL.h"
#include "core/data/ItensGrade.h"
#include "core/data/RegistroClasses.h"
#include "core/net/LoteConsulta.h"
#include "finance/receber/Lote.h"
#include "finance/receber/TituloReceber.h"
#include "fleet/records/Frota.h"
#include "fleet/records/LancamentosVeiculo.h"
#include "fleet/records/ManutencaoPneu.h"
#include "fleet/records/ManutencaoPneuVeiculo.h"
#include "fleet/records/Pneu.h"
#include "fleet/records/Romaneio.h"
#include "fleet/records/Rota.h"
#include "fleet/records/TipoVeiculo.h"
#include "fleet/records/Veiculo.h"
#include "platform/data/DataSet.h"

namespace qv::frota {

using qv::core::TClasseBase;
using qv::core::TListaObjetos;
using qv::data::Variant;

namespace {

constexpr std::string_view kLigacao = "CODCONTROLEVIAGENS";

}  // namespace

std::int64_t Inteiro(const TClasseBase& o, std::string_view campo) { return o.GetCampo(campo).TryInt64().value_or(0); }
double Numero(const TClasseBase& o, std::string_view campo) { return o.GetCampo(campo).TryDouble().value_or(0); }

TControleViagens::TControleViagens() : TClasseBase("TControleViagens") {}
TControleViagens::~TControleViagens() = default;

const std::vector<std::string_view>& TControleViagens::ClassesItensGravacao() {
  static const std::vector<std::string_view> c{
      "TControleViagensVeiculo",    "TControleViagensAbastecimento", "TControleViagensMotorista",
      "TControleViagensPedagio",    "TControleViagensMercadoria",    "TControleViagensNf",
      "TControleViagensNfe",        "TControleViagensNfOutros"};
  return c;
}

const std::vector<std::string_view>& TControleViagens::ClassesItensSnapshot() {
  static const std::vector<std::string_view> c{
      "TControleViagensPedagio",    "TControleViagensMotorista", "TControleViagensAbastecimento",
      "TControleViagensVeiculo",    "TControleViagensMercadoria", "TControleViagensNf",
      "TControleViagensNfe",        "TControleViagensNfOutros"};
  return c;
}

void TControleViagens::DepoisDoRead() {
  TClasseBase::DepoisDoRead();
  const Variant codigo = GetCampo("CODIGO");
  leitores_.clear();
  auto le = [&](std::string_view classe, TListaObjetos& lista) -> TClasseBase& {
    lista.clear();
    auto& l = leitores_.emplace_back(qv::core::TRegistroClasses::CriaOuGenerica(classe));
    return *l;
  };
  struct Lista {
    std::string_view classe;
    TListaObjetos* lista;
  };
  // The order of the selects in the batch.
  const Lista listas[] = {{"TControleViagensNf", &NF},
                          {"TControleViagensNfe", &NFe},
                          {"TControleViagensNfOutros", &NFOutros},
                          {"TTituloReceber", &Fatura},
                          {"TControleViagensVeiculo", &Veiculo},
                          {"TControleViagensPedagio", &Pedagio},
                          {"TControleViagensMotorista", &Motorista},
                          {"TControleViagensMercadoria", &Mercadoria},
                          {"TControleViagensAbastecimento", &Abastecimento}};
  qv::core::EmUmPedido([&] {
    for (const auto& [classe, lista] : listas) {
      auto& l = le(classe, *lista);
      if (lista == &Fatura) {
        // The receivable class adds its company filter itself.
        l.SetFiltro("CODDOCUMENTO", qv::core::tcIgual, codigo, {}, true);
        l.SetFiltro("TIPODOCUMENTO", qv::core::tcIgual, Variant("2"), {}, true);
      } else {
        l.SetFiltro(kLigacao, qv::core::tcIgual, codigo, {}, true);
      }
      l.BDToList(*lista);
    }
  });
}

void TControleViagens::Insere(std::string_view, std::string_view) { TClasseBase::Insere("CODIGO", kLigacao); }
void TControleViagens::Atualiza(std::string_view, std::string_view) { TClasseBase::Atualiza("CODIGO", kLigacao); }

void TControleViagens::preencheItens(std::string_view objetoitem, qv::data::DataSet& cds) {
  qv::core::ItensDaGrade(*this, objetoitem, cds, kLigacao, "Erro no preenchimento do Controle de Viagens");
}

void TControleViagens::preencheItensOld(std::string_view objetoitem, qv::data::DataSet& cds) {
  qv::core::ItensOldDaGrade(objetoitem, cds, ItensOld);
}

std::int64_t TControleViagens::RodaGenerator() {
  const std::int64_t codigo = qv::core::GatewaySQL().ValorImediato(NomeGenerator(), NomeClasse()).TryInt64().value_or(0);
  SetCampo("CODIGO", Variant(codigo));
  return codigo;
}

TControleViagensVeiculo::TControleViagensVeiculo() : TClasseBase("TControleViagensVeiculo") {}
TControleViagensMotorista::TControleViagensMotorista() : TClasseBase("TControleViagensMotorista") {}
TControleViagensAbastecimento::TControleViagensAbastecimento() : TClasseBase("TControleViagensAbastecimento") {}
TControleViagensPedagio::TControleViagensPedagio() : TClasseBase("TControleViagensPedagio") {}
TControleViagensMercadoria::TControleViagensMercadoria() : TClasseBase("TControleViagensMercadoria") {}
TControleViagensNf::TControleViagensNf() : TClasseBase("TControleViagensNf") {}
TControleViagensNfe::TControleViagensNfe() : TClasseBase("TControleViagensNfe") {}
TControleViagensNfOutros::TControleViagensNfOutros() : TClasseBase("TControleViagensNfOutros") {}

namespace controleviagens {

std::int64_t Grava(TControleViagens& viagem, const Grades& grades, bool novo) {
  qv::finance::receber::EmLoteRepassando("TControleViagens", [&] {
    viagem.LimpaItens();
    if (novo) {
      if (Inteiro(viagem, "CODIGO") == 0) viagem.RodaGenerator();
      if (viagem.GetCampo("FATURADO").AsString().empty()) viagem.SetCampo("FATURADO", Variant("N"));
    } else {
      viagem.LimpaItensOld();
      for (const auto& o : viagem.ItensOld) viagem.AddItemOld(o);
    }
    for (const auto& [classe, cds] : grades)
      if (cds) viagem.preencheItens(classe, *cds);
    if (novo) viagem.Insere();
    else viagem.Atualiza();
  });
  return Inteiro(viagem, "CODIGO");
}

}  // namespace controleviagens

void RegistraClassesFrota() {
  using qv::core::TRegistroClasses;
  TRegistroClasses::Registra<TVeiculo>("TVeiculo");
  TRegistroClasses::Registra<TVeiculosVinculados>("TVeiculosVinculados");
  TRegistroClasses::Registra<TTipoVeiculo>("TTipoVeiculo");
  TRegistroClasses::Registra<TEixoVeiculo>("TEixoVeiculo");
  TRegistroClasses::Registra<TTipoEixo>("TTipoEixo");
  TRegistroClasses::Registra<TPneu>("TPneu");
  TRegistroClasses::Registra<TMovimentacaoPneu>("TMovimentacaoPneu");
  TRegistroClasses::Registra<TManutencaoPneu>("TManutencaoPneu");
  TRegistroClasses::Registra<TManutencaoPneuVeiculo>("TManutencaoPneuVeiculo");
  TRegistroClasses::Registra<TManutencaoPneuVeiculoItem>("TManutencaoPneuVeiculoItem");
  TRegistroClasses::Registra<TAbastecimento>("TAbastecimento");
  TRegistroClasses::Registra<TTrocaOleo>("TTrocaOleo");
  TRegistroClasses::Registra<TPedagio>("TPedagio");
  TRegistroClasses::Registra<TControleViagens>("TControleViagens");
  TRegistroClasses::Registra<TControleViagensVeiculo>("TControleViagensVeiculo");
  TRegistroClasses::Registra<TControleViagensMotorista>("TControleViagensMotorista");
  TRegistroClasses::Registra<TControleViagensAbastecimento>("TControleViagensAbastecimento");
  TRegistroClasses::Registra<TControleViagensPedagio>("TControleViagensPedagio");
  TRegistroClasses::Registra<TControleViagensMercadoria>("TControleViagensMercadoria");
  TRegistroClasses::Registra<TControleViagensNf>("TControleViagensNf");
  TRegistroClasses::Registra<TControleViagensNfe>("TControleViagensNfe");
  TRegistroClasses::Registra<TControleViagensNfOutros>("TControleViagensNfOutros");
  TRegistroClasses::Registra<TRota>("TRota");
  RegistraClassesRomaneio();
  if (!TRegistroClasses::Registrada("TTituloReceber"))
    TRegistroClasses::Registra<qv::finance::TTituloReceber>("TTituloReceber");
}

}  // namespace qv::frota
