/*
 * Saves a vehicle's tyre entry and keeps the tyres' own vehicle, position and km in step with its
 * items. Insert, update and delete all end in AplicaNosPneus, which receives the items before and
 * after: nothing before an insert, nothing after a delete, both for an update. For the last two,
 * the old items are read from storage into gravados_ ahead of the change and cleared once applied.
 * The free functions work out and check the km of an item and of the entry.
 */
#include "fleet/records/ManutencaoPneuVeiculo.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/base/Erros.h"
#include "core/data/ItensGrade.h"
#include "core/net/Sessao.h"
#include "fleet/records/Frota.h"
#include "fleet/records/Pneu.h"
#include "platform/text/MascaraNumero.h"
#include "reports/Consulta.h"

namespace qv::frota {

using qv::core::AppError;
using qv::core::TClasseBase;
using qv::core::TListaObjetos;
using qv::data::Variant;

namespace entrada_detail {

constexpr std::string_view kItemEntrada = "TManutencaoPneuVeiculoItem";
constexpr std::string_view kLigacaoEntrada = "CODMANUTENCAOPNEUVEICULO";

// Every value except "N" counts as a removal, a blank one included.
bool Remocao(const TClasseBase& item) { return item.GetCampo("REMOCAO").AsString() != "N"; }

}  // namespace entrada_detail

using namespace entrada_detail;

TManutencaoPneuVeiculo::TManutencaoPneuVeiculo() : TClasseBase("TManutencaoPneuVeiculo") {}
TManutencaoPneuVeiculoItem::TManutencaoPneuVeiculoItem() : TClasseBase("TManutencaoPneuVeiculoItem") {}

void TManutencaoPneuVeiculo::preencheItens(qv::data::DataSet& cds) {
  qv::core::ItensDaGrade(*this, kItemEntrada, cds, kLigacaoEntrada, "Erro no preenchimento da manutenção pneu do veículo");
}

void TManutencaoPneuVeiculo::preencheItensOld(qv::data::DataSet& cds) {
  qv::core::ItensOldDaGrade(kItemEntrada, cds, itensOld_);
}

void TManutencaoPneuVeiculo::DepoisDoRead() {
  TClasseBase::DepoisDoRead();
  listItem_.clear();
  leitorItens_ = std::make_unique<TManutencaoPneuVeiculoItem>();
  leitorItens_->SetFiltro(kLigacaoEntrada, qv::core::tcIgual, GetCampo("CODIGO"), {}, true);
  leitorItens_->BDToList(listItem_);
}

void TManutencaoPneuVeiculo::AntesDeInserir() {
  TClasseBase::AntesDeInserir();
  SetCampo("USUARIO", Variant(qv::core::UsuarioLogado()));
  SetCampo("MAQUINA", Variant(qv::core::MaquinaLogada()));
}

void TManutencaoPneuVeiculo::Insere(std::string_view, std::string_view) {
  // The caller's arguments are ignored: the key and link columns are fixed here. One batch covers
  // the entry and the tyre changes made in DepoisDeInserir.
  NoLoteDaAcao(NomeClasse(), [&] { TClasseBase::Insere("CODIGO", kLigacaoEntrada); });
}

void TManutencaoPneuVeiculo::DepoisDeInserir() {
  TClasseBase::DepoisDeInserir();
  AplicaNosPneus({}, Itens());
}

void TManutencaoPneuVeiculo::AntesDeAtualizar() {
  TClasseBase::AntesDeAtualizar();
  SetCampo("USUARIO", Variant(qv::core::UsuarioLogado()));
}

// The tyres follow the difference between the items as stored and as saved, whether or not the
// entry's own columns changed.
void TManutencaoPneuVeiculo::Atualiza(std::string_view, std::string_view) {
  NoLoteDaAcao(NomeClasse(), [&] {
    TManutencaoPneuVeiculoItem leitor;
    leitor.SetFiltro(kLigacaoEntrada, qv::core::tcIgual, GetCampo("CODIGO"), {}, true);
    // Must come before the update: read afterwards, the rows could already match Itens(), and no
    // difference would be left to apply to the tyres.
    gravados_ = leitor.BDToList();
    TClasseBase::Atualiza("CODIGO", kLigacaoEntrada);
    AplicaNosPneus(gravados_, Itens());
    gravados_.clear();
  });
}

void TManutencaoPneuVeiculo::AntesDeApagar() {
  TClasseBase::AntesDeApagar();
  qv::reports::TConsulta consulta;
  if (consulta.GetHaManutencaoPneuVeiculoPosterior(Inteiro(*this, "CODIGO")))
    throw AppError("Somente o último registro lançado pode ser excluído!",
                   "Um lançamento posterior usa este veículo ou um dos seus pneus.");
  TManutencaoPneuVeiculoItem leitor;
  leitor.SetFiltro(kLigacaoEntrada, qv::core::tcIgual, GetCampo("CODIGO"), {}, true);
  // Read while the rows still exist, because DepoisDeApagar needs them to take their effects back.
  gravados_ = leitor.BDToList();
}

void TManutencaoPneuVeiculo::DepoisDeApagar() {
  TClasseBase::DepoisDeApagar();
  AplicaNosPneus(gravados_, {});
  gravados_.clear();
}

void TManutencaoPneuVeiculo::AplicaNosPneus(const TListaObjetos& antes, const TListaObjetos& depois) {
  const auto veiculo = Inteiro(*this, "CODVEICULO");
  // One object per tyre, so several items naming the same tyre build on each other's changes
  // instead of each starting from the stored row.
  std::map<std::int64_t, std::unique_ptr<TPneu>> pneus;
  auto pneu = [&](const TClasseBase& item) -> TPneu& {
    const auto codigo = Inteiro(item, "CODPNEU");
    auto& p = pneus[codigo];
    if (!p) {
      p = std::make_unique<TPneu>();
      if (!p->Read(std::to_string(codigo)))
        throw AppError("Pneu não localizado!", "Código do pneu: " + std::to_string(codigo));
    }
    return *p;
  };
  auto soma = [](TPneu& p, double km) { p.SetCampo("KM", Variant(Numero(p, "KM") + km)); };
  // Finds an item's counterpart by key, tyre and direction. If the tyre or REMOCAO was edited
  // there is no pair, so the old effect is undone and the new one applied in full. A key of 0 or
  // less never pairs.
  auto par = [](const TClasseBase& item, const TListaObjetos& lista) -> const TClasseBase* {
    const auto codigo = Inteiro(item, "CODIGO");
    if (codigo <= 0) return nullptr;
    for (const auto& o : lista)
      if (o && o->NomeClasse() == kItemEntrada && Inteiro(*o, "CODIGO") == codigo &&
          Inteiro(*o, "CODPNEU") == Inteiro(item, "CODPNEU") && Remocao(*o) == Remocao(item))
        return o.get();
    return nullptr;
  };
  // What an item no longer in the entry did is taken back: a fitting leaves the vehicle (unless the
  // tyre has since gone elsewhere), a removal gives its km run back.
  for (const auto& o : antes) {
    if (!o || o->NomeClasse() != kItemEntrada || par(*o, depois)) continue;
    TPneu& p = pneu(*o);
    if (Remocao(*o)) soma(p, -Numero(*o, "KMRODADO"));
    else if (Inteiro(p, "CODVEICULO") == veiculo) p.SetCampo("CODVEICULO", Variant::Null());
  }
  // Has to follow the undo loop: if a fitting row is replaced by a new one for the same tyre, the
  // vehicle is cleared first and then set again. In the other order the tyre would end up on no
  // vehicle.
  for (const auto& o : depois) {
    if (!o || o->NomeClasse() != kItemEntrada) continue;
    TPneu& p = pneu(*o);
    // A removal stored with 300 km and saved with 500 adds 200 to the tyre; saved unchanged it
    // adds 0.
    if (const TClasseBase* antigo = par(*o, antes)) {
      // Already applied when stored: only a changed km run counts.
      if (Remocao(*o)) soma(p, Numero(*o, "KMRODADO") - Numero(*antigo, "KMRODADO"));
      continue;
    }
    if (Remocao(*o)) {
      p.SetCampo("CODVEICULO", Variant::Null());
      p.SetCampo("POSICAO", Variant(std::string()));
      soma(p, Numero(*o, "KMRODADO"));
    } else if (Inteiro(p, "CODVEICULO") <= 0) {
      p.SetCampo("CODVEICULO", Variant(veiculo));
    }
  }
  // Writes wait until both loops are done, so a tyre that can't be read throws before any tyre has
  // been updated here.
  for (auto& [codigo, p] : pneus) p->Atualiza();
}

KmItemPneu CalculaKmItem(bool remocao, double kmAtualVeiculo, double kmInicio) {
  if (!remocao) return {kmAtualVeiculo, 0, 0};
  if (kmAtualVeiculo < kmInicio)
    throw AppError("Km atual do veículo deve ser maior do que o último lançamento do Pneu informado. Último Km: " +
                   qv::text::NumeroMascara(kmInicio, "#,##0.00"));
  // With a start of 10000 and a current km of 12500 the run is 2500; equal readings are accepted
  // and give 0.
  return {kmInicio, kmAtualVeiculo, kmAtualVeiculo - kmInicio};
}

std::optional<double> KmInicioRemocao(std::int64_t veiculo, std::int64_t pneu) {
  qv::reports::TConsulta consulta;
  const auto entrada = consulta.PesquisaUltimoRegistroPneuParaRemocao(veiculo, pneu);
  const auto painel = consulta.GetKmUltimoMovimento(veiculo, pneu);
  // With 40000 from one source and 42000 from the other, the removal starts at 42000; with only
  // one, that one is used.
  if (entrada && painel) return std::max(*entrada, *painel);
  return entrada ? entrada : painel;
}

void ValidaKmAtualEntrada(std::int64_t veiculo, double kmAtual) {
  if (veiculo <= 0) throw AppError("Informe o veículo para continuar!");
  // Rounding goes to the nearest whole km, so 0.4 is refused while 0.5 passes as 1.
  if (std::round(kmAtual) <= 0) throw AppError("Informe o km atual do veículo para continuar!");
}

}  // namespace qv::frota
