/*
 * Turns a consignment already read with its items into a remittance note inside the caller's nfe,
 * driving the NF-e builder from opening to totals. The recipient comes first, because its state
 * picks the CFOP that all items share. Each item is opened, filled from the document and closed
 * before the next, and the header then takes its CFOP from the first item. The payment line and
 * the complementary text are written after the totals are concluded. A false return means the
 * builder did not open or the recipient was refused.
 */
#include "sales/nfe/NFeConsignacao.h"

#include <optional>
#include <string>

#include "core/data/ClasseBase.h"
#include "fiscal/nfe/calc/TributacaoVenda.h"
#include "fiscal/nfe/modelo/ConstrutorNFe.h"
#include "fiscal/nfe/modelo/DadosNFe.h"
#include "platform/data/Currency.h"
#include "platform/data/DataSet.h"
#include "sales/Consignacao.h"
#include "sales/OrigensNFeVendas.h"
#include "sales/nfe/NFePedido.h"

namespace qv::vendas {

using qv::data::Currency;
using qv::data::Variant;

bool MontaNFeConsignacao(TConsignacao& c, std::int64_t codigo, qv::nfe::TNFeEmMontagem& nfe,
                         const std::function<void()>& aoComecar, qv::nfe::TRespostasMontagem& respostas) {
  using qv::nfe::GravaCampo;
  using qv::nfe::InteiroCampo;
  using qv::nfe::TextoCampo;
  const auto regras = LeRegrasNFeVenda();
  std::optional<qv::nfe::TConstrutorNFe> construtor;
  construtor.emplace(OrigemNFeConsignacao(), "Montando Consignação na NF-e, Aguarde...", nfe, respostas);
  if (!construtor->Aberta()) return false;
  if (aoComecar) aoComecar();
  auto& b = *construtor;
  b.Origem(codigo);
  // A missing or non-numeric recipient key is passed on as 0, and a refused recipient ends the
  // building before any item is written.
  if (!b.Destinatario(c.GetCampo("CODEXDESTINATARIO").TryInt64().value_or(0))) return false;
  auto& d = nfe.cdsDados;
  GravaCampo(d, "CODIGOEXTERNO", c.GetCampo("CODEXDESTINATARIO"));
  // The remittance inside the state, or to another one when the note's CFOP list has it.
  const std::string uf = nfe.destinatario.UFMaiuscula();
  const std::string tipo = c.GetCampo("TIPOCONSIGNACAO").AsString();
  const bool locacao = qv::nfe::calc::ConsignacaoELocacao(tipo);
  // Another state is assumed only when both states are known and differ; with either one empty the
  // remittance counts as internal.
  const auto remessa = qv::nfe::calc::CfopRemessaConsignacao(
      tipo, !uf.empty() && !regras.ufEmpresa.empty() && uf != regras.ufEmpresa);
  const std::string textoCfop = remessa.texto;
  std::int64_t cfop = remessa.codigo;
  // The calculation may give only the CFOP text with key 0; the key is then looked up in the
  // note's list and stays 0 when the text is not there.
  if (cfop == 0 && nfe.cdsComboCFOPItens.Locate("CFOP", {Variant(textoCfop)}))
    cfop = InteiroCampo(nfe.cdsComboCFOPItens, "CODIGO");
  std::string movimenta = "S", altera = "S";
  // Both stock flags stay "S" unless the CFOP is found in the list.
  if (cfop > 0 && nfe.cdsComboCFOPItens.Locate("CODIGO", {Variant(cfop)})) {
    movimenta = TextoCampo(nfe.cdsComboCFOPItens, "MOVIMENTAESTOQUE");
    altera = TextoCampo(nfe.cdsComboCFOPItens, "ALTERAESTOQUE");
  }
  auto& itens = nfe.cdsItens;
  for (const auto& item : c.ListItemImportacao()) {
    const auto campo = [&item](const char* n) { return item->GetCampo(n); };
    const double quantidade = campo("QUANTIDADE").TryDouble().value_or(0);
    b.NovoItem();
    GravaCampo(itens, "CONTROLEITEM", campo("ORDEMITEM"));
    for (const char* n : {"CODPRODUTO", "CODIGOEXTERNOPRODUTO", "NOMEPRODUTO", "CODCSOSN", "ALIQUOTAICMS",
                          "IMPOSTOFEDERAL", "IMPOSTOESTADUAL", "IMPOSTOMUNICIPAL", "ALIQUOTAISS", "QUANTIDADE",
                          "VALORUNITARIO"})
      GravaCampo(itens, n, campo(n));
    GravaCampo(itens, "CODCFOP", Variant(cfop));
    // The text is written only along with a key, so an item never shows a CFOP whose CODCFOP is 0.
    GravaCampo(itens, "CFOP", Variant(cfop > 0 ? textoCfop : std::string()));
    GravaCampo(itens, "MOVIMENTAESTOQUE", Variant(movimenta));
    GravaCampo(itens, "ALTERAESTOQUE", Variant(altera));
    GravaCampo(itens, "LOCALESTOQUE", d.FieldByName("LOCALESTOQUE").Value());
    GravaCampo(itens, "CODUNIDADE", campo("CODUNIDADESAIDA"));
    GravaCampo(itens, "CODCSTORIGEM", campo("CODORIGEMCSTSAIDA"));
    GravaCampo(itens, "CODCST", campo("CODCSTSAIDA"));
    GravaCampo(itens, "CODCSTPIS", campo("CODCSTPISSAIDA"));
    GravaCampo(itens, "CODCSTCOFINS", campo("CODCSTCOFINSSAIDA"));
    GravaCampo(itens, "ALIQUOTAPIS", Variant(regras.aliquotaPis));
    GravaCampo(itens, "ALIQUOTACOFINS", Variant(regras.aliquotaCofins));
    GravaUnidadeTributadaECusto(itens, *item, Currency::FromDouble(quantidade));
    b.FechaItem();
  }
  itens.First();
  GravaCampo(d, "CODCFOP", Variant(InteiroCampo(itens, "CODCFOP")));
  b.Conclui();
  auto& formas = nfe.cdsFormaPagamento;
  // Whatever payment lines the note holds are dropped, so the zero-value "90" line stands alone.
  formas.EmptyDataSet();
  formas.Append();
  formas.FieldByName("TIPOPAGAMENTO").SetValue(Variant("90"));
  formas.FieldByName("VALOR").SetValue(Variant(Currency()));
  formas.Post();
  const std::string referencia = std::string(locacao ? "REF A LOCAÇÃO NÚMERO: " : "REF A CONSIGNAÇÃO NÚMERO: ") + c.GetCampo("NUMEROCONSIGNACAO").AsString() + " - " +
                                 "VENDEDOR: " + c.GetCampo("NOMEVENDEDOR").AsString();
  GravaCampo(d, "INFORMACAOCOMPLEMENTAR", Variant(InformacaoComplementarNFeVenda(regras, referencia)));
  return true;
}

}  // namespace qv::vendas
