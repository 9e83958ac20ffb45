#include "stock/movimentos/janelas/NFeDeMovimento.h"

#include "fiscal/nfe/janelas/ConstrutorNFe.h"
#include "fiscal/nfe/janelas/DadosNFe.h"
#include "fiscal/nfe/janelas/Form_Cadastro_NFe.h"
#include "platform/data/DataSet.h"
#include "stock/movimentos/NFeMovimentoEstoque.h"

namespace qv::estoque {

namespace {

using qv::data::Variant;

// The note a loss or a return prepared, written on the NF-e window through its building protocol:
// the save marks the losses or returns in the note's own batch.
void AbreNFe(const NFeOrigem& o) {
  using qv::nfe::TipoOrigemNFe;
  qv::nfe::TConstrutorNFe c(o.perda ? TipoOrigemNFe::ProdutoPerda : TipoOrigemNFe::ProdutoDevolucao,
                            o.perda ? "Gerando NF-e de perda, aguarde..." : "Gerando NF-e de devolução, aguarde...");
  if (!c.Aberta()) return;
  c.Origens(o.origens);
  if (!c.Destinatario(o.codigoExternoDestinatario)) return;
  auto& j = c.Janela();
  PreencheItensNFe(c, o.itens);
  auto& r = j.cdsNFeReferenciada;
  for (const ReferenciaNFeOrigem& ref : o.referencias) {
    r.Append();
    qv::nfe::GravaCampo(r, "CHAVENFEREFERENCIADA", Variant(ref.CHAVENFEREFERENCIADA));
    qv::nfe::GravaCampo(r, "TIPODOCUMENTO", Variant(static_cast<std::int64_t>(ref.TIPODOCUMENTO)));
    qv::nfe::GravaCampo(r, "CODIGODOCUMENTOREF", Variant(ref.CODIGODOCUMENTODEREF));
    r.Post();
  }
  qv::nfe::GravaCampo(j.cdsDados, "CODCFOP", Variant(o.CODCFOP));
  if (o.TIPOOPERACAO >= 0)
    qv::nfe::GravaCampo(j.cdsDados, "TIPOOPERACAO", Variant(static_cast<std::int64_t>(o.TIPOOPERACAO)));
  c.Conclui();
}

}  // namespace

void PreencheItensNFe(qv::nfe::TConstrutorNFe& c, const std::vector<ItemNFeOrigem>& itens,
                      const std::function<void(qv::data::DataSet& item, const ItemNFeOrigem& origem)>& extra) {
  auto& j = c.Janela();
  for (const ItemNFeOrigem& i : itens) {
    c.NovoItem();
    auto& d = j.cdsItens;
    auto Poe = [&d](const char* campo, const Variant& v) { qv::nfe::GravaCampo(d, campo, v); };
    Poe("CODPRODUTO", Variant(i.CODPRODUTO));
    Poe("CODIGOEXTERNOPRODUTO", Variant(i.CODIGOEXTERNOPRODUTO));
    Poe("NOMEPRODUTO", Variant(i.NOMEPRODUTO));
    Poe("CODCFOP", Variant(i.CODCFOP));
    Poe("CODUNIDADE", Variant(i.CODUNIDADE));
    Poe("CODCSTORIGEM", Variant(i.CODCSTORIGEM));
    Poe("CODCST", Variant(i.CODCST));
    Poe("CODCSOSN", Variant(i.CODCSOSN));
    Poe("ALIQUOTAICMS", Variant(i.ALIQUOTAICMS));
    Poe("CODCSTPIS", Variant(i.CODCSTPIS));
    Poe("CODCSTCOFINS", Variant(i.CODCSTCOFINS));
    Poe("IMPOSTOFEDERAL", Variant(i.IMPOSTOFEDERAL));
    Poe("IMPOSTOESTADUAL", Variant(i.IMPOSTOESTADUAL));
    Poe("IMPOSTOMUNICIPAL", Variant(i.IMPOSTOMUNICIPAL));
    Poe("INDICADORTOTAL", Variant(static_cast<std::int64_t>(i.INDICADORTOTAL)));
    Poe("QUANTIDADE", Variant(i.QUANTIDADE));
    Poe("VALORUNITARIO", Variant(i.VALORUNITARIO));
    Poe("VALORCUSTO", Variant(i.VALORCUSTO));
    Poe("QUANTIDADEUNITTRIBUTADA", Variant(i.QUANTIDADEUNITTRIBUTADA));
    Poe("QUANTIDADETRIBUTADA", Variant(i.QUANTIDADETRIBUTADA));
    Poe("CODUNIDADETRIBUTADA", Variant(i.CODUNIDADETRIBUTADA));
    Poe("ALIQUOTAISS", Variant(i.ALIQUOTAISS));
    if (extra) extra(d, i);
    c.FechaItem();
  }
}

void InstalaNFeDeMovimento() { SetAbreNFeOrigem(AbreNFe); }

}  // namespace qv::estoque
