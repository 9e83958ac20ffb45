/*
 * Loads, saves and invoices a trip together with its item lists. DepoisDoRead fills nine lists
 * through readers kept in leitores_. For a save, Grava empties the base's item collections,
 * refills them from the grids and, on an update, from the ItensOld snapshot, then calls Insere or
 * Atualiza, which tie the items to the trip by kLigacao. Fatura and FaturaVarios read the trips
 * again through LeViagens and hand them to GravaFatura, which writes one title and marks the trips
 * with its key.
 */
#include "fleet/records/ControleViagens.h"

#include "core/base/Erros.h"
#include "core/data/GatewaySQL.h"
#include "core/data/ItensGrade.h"
#include "core/data/RegistroClasses.h"
#include "core/net/LoteConsulta.h"
#include "finance/receber/Lote.h"
#include "finance/receber/TituloReceber.h"
#include "fleet/records/Frota.h"
#include "platform/data/DataSet.h"

namespace qv::frota {

using qv::core::TClasseBase;
using qv::core::TListaObjetos;
using qv::data::Variant;

namespace {

// The item column that holds the trip's CODIGO. Reads filter by it, preencheItens passes it on and
// saves link through it, so all three depend on this one name.
constexpr std::string_view kLigacao = "CODCONTROLEVIAGENS";

}  // namespace

TControleViagens::TControleViagens() : TClasseBase("TControleViagens") {}
TControleViagens::~TControleViagens() = default;

// Names the same eight classes as ClassesItensSnapshot, in another order. A new item class belongs
// in both lists and in the table of DepoisDoRead, or the save, the snapshot and the read would no
// longer cover the same items.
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
  // Drops the readers left by an earlier read of this same object before new ones are created.
  leitores_.clear();
  auto le = [&](std::string_view classe, TListaObjetos& lista) -> TClasseBase& {
    lista.clear();
    // The reader is owned by leitores_ and not by this function, because a batch opened by the
    // caller may fill the list after DepoisDoRead has returned. The returned reference is to the
    // object behind the pointer, so it stays good when the vector grows.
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
      // Titles do not carry kLigacao. They are matched by document code and kind together, the
      // same pair GravaFatura writes; the code alone could also match a document of another kind.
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

// The arguments are ignored: whatever a caller passes, CODIGO is the trip's side of the link and
// kLigacao the items' side.
void TControleViagens::Insere(std::string_view, std::string_view) { TClasseBase::Insere("CODIGO", kLigacao); }
void TControleViagens::Atualiza(std::string_view, std::string_view) { TClasseBase::Atualiza("CODIGO", kLigacao); }

void TControleViagens::preencheItens(std::string_view objetoitem, qv::data::DataSet& cds) {
  qv::core::ItensDaGrade(*this, objetoitem, cds, kLigacao, "Erro no preenchimento do Controle de Viagens");
}

void TControleViagens::preencheItensOld(std::string_view objetoitem, qv::data::DataSet& cds) {
  qv::core::ItensOldDaGrade(objetoitem, cds, ItensOld);
}

std::int64_t TControleViagens::RodaGenerator() {
  const std::int64_t codigo = ChaveNova();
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
    // The object may have been saved before; items left from that save must not be written again
    // beside those the grids add below.
    viagem.LimpaItens();
    if (novo) {
      // A new trip's key is drawn in the save's own request; its lists are bound to it.
      if (viagem.GetCampo("FATURADO").AsString().empty()) viagem.SetCampo("FATURADO", Variant("N"));
    } else {
      // The save compares against the base's own old items, not ItensOld, so the snapshot is
      // handed over afresh on each update. ItensOld itself keeps its content.
      viagem.LimpaItensOld();
      for (const auto& o : viagem.ItensOld) viagem.AddItemOld(o);
    }
    // All grids are filled before the write, so an item that fails its checks raises before Insere
    // or Atualiza is reached. A null grid is skipped and adds no items of its class.
    for (const auto& [classe, cds] : grades)
      if (cds) viagem.preencheItens(classe, *cds);
    if (novo) viagem.Insere();
    else viagem.Atualiza();
  });
  return Inteiro(viagem, "CODIGO");
}

Totais CalculaTotais(qv::data::Currency frete, std::string_view mercadoriaPropria, qv::data::Currency totalItens,
                     qv::data::Currency totalAbastecimento, qv::data::Currency totalPedagio) {
  // With a freight of 1000, items of 500, fuel of 200 and tolls of 50, "S" gives a total of 1500
  // and a cost of 250. Any other value, empty or a lowercase "s" included, gives a total of 1000
  // and the same cost.
  return {mercadoriaPropria == "S" ? frete + totalItens : frete, totalAbastecimento + totalPedagio};
}

namespace {

constexpr const char* kJaFaturado = "Controle de viagem já faturado!";

// The trips as they stand now, not as a list showed them.
std::vector<std::unique_ptr<TControleViagens>> LeViagens(const std::vector<std::int64_t>& codigos) {
  std::vector<std::unique_ptr<TControleViagens>> viagens;
  for (auto codigo : codigos) {
    auto v = std::make_unique<TControleViagens>();
    // The first trip not found or already invoiced ends the whole call. Both callers read the
    // trips before GravaFatura opens its batch, so no title has been written by then.
    if (!v->TClasseBase::Read(std::to_string(codigo))) throw qv::core::AppError("Controle de viagem não localizado.");
    if (v->GetCampo("FATURADO").AsString() == "S") throw qv::core::AppError::Recusa(kJaFaturado);
    viagens.push_back(std::move(v));
  }
  return viagens;
}

// The title for `valor` named after `viagem`, and every trip marked with its key, in one batch.
std::int64_t GravaFatura(const std::vector<std::unique_ptr<TControleViagens>>& viagens, qv::data::Currency valor,
                         qv::data::Date vencimento, const ClassificacaoFatura& classificacao) {
  // Needs at least one trip: Fatura passes exactly one, and FaturaVarios returns early on an empty
  // list.
  const TControleViagens& viagem = *viagens.front();
  std::int64_t titulo = 0;
  qv::finance::receber::EmLoteRepassando("TContolreViagens", [&] {
    qv::finance::TTituloReceber t;
    const std::string numero = viagem.GetCampo("CODIGOEXTERNO").AsString();
    t.SetCampo("VENCIMENTO", Variant(vencimento));
    t.SetCampo("VALOR", Variant(valor));
    // A title for several trips names just the first as its document. The others are tied to it by
    // the CODFATURAMENTO set below.
    t.SetCampo("CODDOCUMENTO", viagem.GetCampo("CODIGO"));
    t.SetCampo("TIPODOCUMENTO", Variant("2"));
    t.SetCampo("CODCLIENTE", viagem.GetCampo("CODDESTINATARIO"));
    t.SetCampo("NUMEROTITULO", Variant(numero));
    t.SetCampo("DESCRICAO", Variant("REFERENTE AO CONTROLE DE VIAGENS: " + numero));
    t.SetCampo("STATUS", Variant("A"));
    t.SetCampo("DATATITULO", Variant(qv::data::Date::Hoje()));
    if (classificacao.centroCusto > 0) t.SetCampo("CODCENTROCUSTO", Variant(classificacao.centroCusto));
    if (classificacao.planoConta > 0) t.SetCampo("CODPLANOCONTA", Variant(classificacao.planoConta));
    t.Insere();
    // The key exists only after the insert, and the trips need it. A missing one reads as 0 and
    // raises inside the batch, before any trip is marked.
    titulo = t.GetCampo("CODIGO").TryInt64().value_or(0);
    if (titulo <= 0) throw qv::core::AppError("Erro ao Incluir", "O título não recebeu código.");
    for (const auto& v : viagens) {
      v->SetCampo("FATURADO", Variant("S"));
      v->SetCampo("CODFATURAMENTO", Variant(titulo));
      // The trip's own row alone: its items stay as they are.
      v->TClasseBase::Atualiza();
    }
  });
  return titulo;
}

}  // namespace

std::int64_t Fatura(std::int64_t codigo, qv::data::Date vencimento, const ClassificacaoFatura& classificacao) {
  auto viagens = LeViagens({codigo});
  return GravaFatura(viagens, viagens.front()->GetCampo("TOTAL").AsCurrency(), vencimento, classificacao);
}

std::int64_t FaturaVarios(const std::vector<std::int64_t>& codigos, qv::data::Date vencimento,
                          const ClassificacaoFatura& classificacao) {
  if (codigos.empty()) return 0;
  auto viagens = LeViagens(codigos);
  qv::data::Currency soma;
  for (const auto& v : viagens) {
    // Inteiro reads a null recipient as 0, so trips that all lack one count as having the same
    // recipient, while 0 against 7 is refused.
    if (Inteiro(*v, "CODDESTINATARIO") != Inteiro(*viagens.front(), "CODDESTINATARIO"))
      throw qv::core::AppError::Recusa("Selecione controles de viagem de um mesmo destinatário.");
    soma += v->GetCampo("TOTAL").AsCurrency();
  }
  // Totals of 300 and -300 add up to 0: no title is written and the trips stay unmarked.
  if (soma <= 0) return 0;
  return GravaFatura(viagens, soma, vencimento, classificacao);
}

}  // namespace controleviagens

}  // namespace qv::frota
