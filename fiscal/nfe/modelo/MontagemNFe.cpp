/*
 * Fills a new note's header with its defaults, applies the header CFOP's rules, and opens and
 * closes item rows, all by writing to the datasets it is handed. An item starts in NovoItemNFe,
 * gets its product and values from the caller, and ends in FechaItemNFe, which has the kernel
 * compute it and posts it. The header is never posted here; that is left to the caller. Both CFOP
 * rules write the stock change, from different columns of the list, so the order in which they run
 * matters.
 */
#include "fiscal/nfe/modelo/MontagemNFe.h"

#include "fiscal/nfe/calc/Aliquotas.h"
#include "fiscal/nfe/calc/ImpostosItem.h"
#include "fiscal/nfe/calc/TotaisNota.h"
#include "fiscal/nfe/modelo/DadosNFe.h"
#include "fiscal/nfe/modelo/PonteCalculo.h"
#include "platform/data/DataSet.h"
#include "platform/data/Utf8.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"

namespace qv::nfe {

using qv::core::Variant;
using qv::data::DataSet;

// A header already being edited is filled in place; otherwise a new row is appended, even when the
// dataset already has one. The zeroing loop at the end writes straight to the fields, so it relies
// on the row being open by then.
void PreencheCabecalhoNovo(TDadosNFe& d, const PadroesNovaNFe& p) {
  auto& c = d.cdsDados;
  if (!Editando(c)) c.Append();
  GravaCampo(c, "MODELONOTA", Variant(55));
  GravaCampo(c, "FINALIDADENOTA", Variant(1));
  GravaCampo(c, "DATAHORAEMISSAO", Variant(p.agora));
  GravaCampo(c, "HORAEMISSAO", Variant(p.agora.GetTime().ToString()));
  GravaCampo(c, "DATAHORASAIDAENTRADA", Variant(p.agora));
  GravaCampo(c, "ALTERAESTOQUE", Variant("S"));
  GravaCampo(c, "TIPOOPERACAO", Variant(1));
  GravaCampo(c, "MODALIDADEFRETE", Variant(0));
  GravaCampo(c, "INDICADORPAGAMENTO", Variant(0));
  GravaCampo(c, "TIPOEMISSAO", Variant(1));
  GravaCampo(c, "INDICACAODESTINO", Variant(1));
  GravaCampo(c, "STATUS", Variant("G"));
  for (const char* f : {"DESCONTORATEADO", "NFEVIAPRODUTOPERDA", "NFEVIACONSIGNACAO"}) GravaCampo(c, f, Variant("N"));
  GravaCampo(c, "AMBIENTE", Variant(p.ambiente));
  GravaCampo(c, "REMOVEICMSBCPISCOFINS", Variant(p.removeIcmsBcPisCofins ? "S" : "N"));
  GravaCampo(c, "TIPOIMPOSTOINCLUSAONFE", Variant(p.regime));
  for (const char* f : {"NFEVERSAOQUORVANE", "VERSAOPROC"}) GravaCampo(c, f, Variant(p.versao));
  GravaCampo(c, "USUARIO", Variant(p.usuario));
  std::string info = p.observacao;
  if (p.regime == 3 && p.mensagemSimples)
    info = "DOCUMENTO EMITIDO POR ME OU EPP OPTANTE PELO SIMPLES NACIONAL,  NÃO GERA DIREITO A CRÉDITO FISCAL DE IPI "
           "E ICMS.\n" + info;
  GravaCampo(c, "INFORMACAOCOMPLEMENTAR", Variant(info));
  // A money total no item fills (the retained federal taxes, written only by an imported XML) starts
  // at zero like the computed ones: a new note stores, and shows, R$ 0,00 for each.
  for (int i = 0; i < c.FieldCount(); ++i)
    if (auto& f = c.Fields(i); f.DataType() == qv::core::ftCurrency && f.FieldName().rfind("TOTAL", 0) == 0 && f.IsNull())
      f.SetValue(Variant(qv::data::Currency()));
}

// The grouping rule comes last and outside the edit check, so its "N" overrides the value just
// taken from the list. Since GravaCampo opens a browsing row, that rule can also put the header
// into edit.
void RegraCfopSaida(DataSet& dados, DataSet& cfops) {
  const auto cfop = qv::text::Estreito<int>(InteiroCampo(dados, "CODCFOP"), "CODCFOP");
  if (Editando(dados) && cfops.Locate("CODIGO", {Variant(cfop)})) {
    GravaCampo(dados, "INDICACAODESTINO", cfops.FieldByName("IDDESTINO").Value());
    GravaCampo(dados, "ALTERAESTOQUE", cfops.FieldByName("ALTERAESTOQUE").Value());
  }
  if (calc::CfopAgrupaCupom(cfop)) GravaCampo(dados, "ALTERAESTOQUE", Variant("N"));
}

// A CFOP that is not in the list leaves the header as it was. With status "A" or "C" the early
// return empties the nature but keeps the destination and the stock change already stored.
void RegraCfopNatureza(DataSet& dados, DataSet& cfops) {
  if (!Editando(dados)) return;
  if (!cfops.Locate("CODIGO", {Variant(InteiroCampo(dados, "CODCFOP"))})) return;
  const std::string status = qv::text::Maiusculas(TextoCampo(dados, "STATUS"));
  if (status == "A" || status == "C") {
    GravaCampo(dados, "NATUREZAOPERACAO", Variant(""));
    return;
  }
  GravaCampo(dados, "INDICACAODESTINO", cfops.FieldByName("IDDESTINO").Value());
  GravaCampo(dados, "ALTERAESTOQUE", cfops.FieldByName("MOVIMENTAESTOQUE").Value());
  std::string natureza = TextoCampo(cfops, "NATUREZAOPERACAO");
  if (natureza.empty()) natureza = qv::data::utf8::Truncate(TextoCampo(cfops, "DESCRICAO"), 60);
  GravaCampo(dados, "NATUREZAOPERACAO", Variant(natureza));
}

// Posting first closes an item still open, so the count is taken on settled rows. The new number
// is that count plus one, 4 after three items, which fits only while the items are numbered 1 to n
// without gaps. The row stays in insert until FechaItemNFe posts it.
void NovoItemNFe(TDadosNFe& d) {
  auto& i = d.cdsItens;
  PostaEdicao(i);
  const int n = i.RecordCount();
  i.Append();
  i.FieldByName("CONTROLEITEM").SetValue(Variant(n + 1));
  i.FieldByName("INDICADORTOTAL").SetValue(Variant(1));
  i.FieldByName("MODBCST").SetValue(Variant(4));
  i.FieldByName("DESCONTOPERCENTUAL").SetValue(Variant("N"));
  i.FieldByName("IPIPERCENTUAL").SetValue(Variant("N"));
}

// The CFOP text is written before ItemDaLinha reads the row, so the row is complete when read; a
// code not in the list leaves the text as it was.
void FechaItemNFe(TDadosNFe& d, DataSet& cfopsItens, const calc::Cabecalho& cab, const calc::Contexto& ctx) {
  if (cfopsItens.Locate("CODIGO", {d.cdsItens.FieldByName("CODCFOP").Value()}))
    GravaCampo(d.cdsItens, "CFOP", cfopsItens.FieldByName("CFOP").Value());
  // The window's item steps in their order, on the row read once and written back once.
  calc::Item item = calc::CalculaTotalItem(ItemDaLinha(d.cdsItens), cab, ctx);
  // Each step works on the item the previous one returned, so changing their order can change the
  // figures.
  item = calc::ValidaInformacoesIcms(item, cab, ctx);
  item = calc::CalculaValorIpi(item, cab, ctx);
  if (ctx.TipoImposto != 3) item = calc::CalculaValoresPisCofins(item, cab, ctx);
  LinhaDoItem(item, d.cdsItens);
  PostaEdicao(d.cdsItens);
}

}  // namespace qv::nfe
