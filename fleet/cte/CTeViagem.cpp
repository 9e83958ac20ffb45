/*
 * Fills a CT-e under assembly from a trip's record. MontaCTeViagem starts the CT-e with its
 * defaults, adds parties and towns, then weight and freight, then the goods, and last the fiscal
 * documents, whose totals may replace the trip's own weight. The order matters, since later steps
 * override or build on what earlier ones put into the same cte. ListaUnidadesCTe supplies the
 * in-memory table that turns a unit code into the measure's name.
 */
#include "fleet/cte/CTeViagem.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "fiscal/cte/modelo/RegrasCTe.h"
#include "fleet/cte/OrigemCTeViagem.h"
#include "fleet/records/ControleViagens.h"
#include "fleet/records/Frota.h"
#include "platform/data/Currency.h"
#include "platform/text/Texto.h"

namespace qv::frota {

using qv::data::Currency;
using qv::data::DataSetState;
using qv::data::Variant;

namespace {

// True in both writing states, so a caller skips Edit() on a record already being inserted or
// edited.
bool EmEdicao(const qv::data::DataSet& ds) {
  return ds.State() == DataSetState::dsInsert || ds.State() == DataSetState::dsEdit;
}

}  // namespace

void ListaUnidadesCTe(qv::data::DataSet& unidades) {
  // The CT-e's own unit codes, which the goods go to the CT-e with; the NF-e capture writes the same.
  unidades.AddFieldDef("CODIGO", qv::core::ftInteger);
  unidades.AddFieldDef("DESCRICAO", qv::core::ftString, 80);
  // The fields must be defined before the data set is created, and the rows can only go in after
  // it.
  unidades.CreateDataSet();
  unidades.AppendRecords({{Variant(0), Variant("M3-Metro(s) cúbico(s)")},
                          {Variant(1), Variant("KG-Kilo(s)")},
                          {Variant(2), Variant("TON-Tonelada(s)")},
                          {Variant(3), Variant("UN-Unidade(s)")},
                          {Variant(4), Variant("LT-Litro(s)")},
                          {Variant(5), Variant("MMBTU")}});
}

void MontaCTeViagem(const TControleViagens& viagem, qv::cte::TCTeEmMontagem& cte) {
  cte.origem = {OrigemCTeViagem(), Inteiro(viagem, "CODIGO")};
  cte.Inicia(qv::cte::LePadroesNovoCTe());
  auto& dados = cte.cdsDados;
  const auto texto = [&](const char* campo) { return viagem.GetCampo(campo).AsString(); };
  if (NumeroDe(texto("CODEXREMETENTE")) > 0) cte.Parte(qv::cte::kParteRemetente, texto("CODEXREMETENTE"));
  if (NumeroDe(texto("CODEXDESTINATARIO")) != 0) cte.Parte(qv::cte::kParteDestinatario, texto("CODEXDESTINATARIO"));
  cte.PropoeTomador();
  // The trip's towns come after the parties, so they prevail over the towns the parties proposed;
  // a code of 0 leaves the proposal standing.
  if (Inteiro(viagem, "CODMUNINI") > 0) cte.Local(true, texto("CODMUNINI"));
  if (Inteiro(viagem, "CODMUNFIM") > 0) cte.Local(false, texto("CODMUNFIM"));
  if (!EmEdicao(dados)) dados.Edit();
  dados.FieldByName("PESOTOTAL").SetValue(viagem.GetCampo("PESO"));
  dados.FieldByName("VALORFRETE").SetValue(viagem.GetCampo("FRETE"));
  dados.FieldByName("VALORAVERBACAO").SetValue(viagem.GetCampo("FRETE"));
  // Runs once VALORFRETE holds the trip's freight, so the calculation starts from it.
  cte.CalculaValores();
  // The goods by unit into the CT-e's quantities, the measure named as the unit picker names it;
  // the predominant product is the first of the largest summed quantity.
  qv::data::DataSet unidades;
  ListaUnidadesCTe(unidades);
  // Kept in order of first appearance, which the tie rule below depends on; a sorted map would
  // change the winner.
  std::vector<std::pair<std::string, Currency>> somas;
  for (const auto& item : viagem.Mercadoria) {
    const auto unidade = Inteiro(*item, "UNIDADE");
    // A quantity that is empty or not a number counts as 0 and the item still goes through.
    const Currency quantidade = Currency::FromDouble(item->GetCampo("QUANTIDADE").TryDouble().value_or(0));
    std::string medida;
    // A code absent from the unit table leaves the measure's name empty, but the quantity is still
    // recorded under that code.
    if (unidades.Locate("CODIGO", {Variant(unidade)})) medida = unidades.FieldByName("DESCRICAO").AsString();
    qv::cte::GravaPeso(cte.cdsPeso, quantidade.Formata(4), std::to_string(unidade), medida);
    const std::string nome = item->GetCampo("NOMEPRODUTO").AsString();
    auto s = std::find_if(somas.begin(), somas.end(), [&](const auto& p) { return p.first == nome; });
    if (s == somas.end()) somas.emplace_back(nome, quantidade);
    else s->second += quantidade;
  }
  std::string predominante;
  Currency maior;
  // The strict comparison keeps the earlier product on a tie: A 10, B 15, A 5 sums to A 15 and B
  // 15, and A wins.
  for (const auto& [nome, q] : somas)
    if (q > maior) {
      maior = q;
      predominante = nome;
    }
  // The state is tested again because the calls since the first Edit() may have ended the editing.
  if (!EmEdicao(dados)) dados.Edit();
  dados.FieldByName("PRODUTOPREDOMINANTE").SetValue(Variant(predominante));
  // The trip's documents into the CT-e's tables of the same kind.
  const struct {
    const qv::core::TListaObjetos* lista;
    qv::data::DataSet* destino;
    std::vector<const char*> campos;
  } documentos[] = {
      {&viagem.NF, &cte.cdsNFCte,
       {"NUMERONF", "SERIE", "VALORBC", "VALORICMS", "VALORPRODUTOS", "VALORBCST", "VALORICMST", "NUMEROROMANEIO",
        "NUMEROPEDIDO", "PESO", "PINSUFRAMA", "MODELO", "DATAEMISSAO", "VALORTOTAL", "CODCFOP", "CFOP"}},
      {&viagem.NFe, &cte.cdsNFeCte, {"CHAVENFE", "PINSUFRAMA", "DATAPREVISTA", "VALORTOTAL", "PESO"}},
      {&viagem.NFOutros, &cte.cdsNFOutrosCte,
       {"TIPODOCUMENTO", "SERIE", "SUBSERIE", "NUMERO", "DATAEMISSAO", "DESCRICAO", "PESO", "VALORTOTAL"}}};
  for (const auto& d : documentos)
    for (const auto& item : *d.lista) {
      // One new row per document. A field is copied only when both the destination table and the
      // item have it, so a name missing on either side is skipped.
      d.destino->Append();
      for (const char* campo : d.campos)
        if (auto* f = d.destino->FindField(campo); f && item->CampoExiste(campo)) {
          // The note's number is text in the trip: it is trimmed and stored as a number, so " 123
          // " becomes 123. The string_view makes this compare characters, not pointers.
          if (std::string_view(campo) == "NUMERONF")
            f->SetValue(Variant(NumeroDe(std::string(qv::text::Apara(item->GetCampo(campo).AsString())))));
          else
            f->SetValue(item->GetCampo(campo));
        }
      d.destino->Post();
    }
  // The documents' weights and values make the cargo's; a trip with no documents keeps the weight it
  // was given, which their empty sum would turn into 0.
  if (!viagem.NF.empty() || !viagem.NFe.empty() || !viagem.NFOutros.empty()) cte.CalculaTotalCarga();
}

}  // namespace qv::frota
