#include "stock/movimentos/janelas/NFeDeMovimento.h"

#include "fiscal/nfe/janelas/ConstrutorNFe.h"
#include "fiscal/nfe/janelas/DadosNFe.h"
#include "fiscal/nfe/janelas/Form_Cadastro_NFe.h"
#include "platform/data/DataSet.h"
#include "stock/movimentos/NFeMovimentoEstoque.h"

namespace qv::estoque {

namespace {

using qv::data::Variant;

void Poe(qv::data::DataSet& ds, const char* campo, const Variant& v) {
  if (auto* f = ds.FindField(campo)) f->SetValue(v);
}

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
  for (const ItemNFeOrigem& i : o.itens) {
    c.NovoItem();
    auto& d = j.cdsItens;
    Poe(d, "CODPRODUTO", Variant(i.CODPRODUTO));
    Poe(d, "CODIGOEXTERNOPRODUTO", Variant(i.CODIGOEXTERNOPRODUTO));
    Poe(d, "NOMEPRODUTO", Variant(i.NOMEPRODUTO));
    Poe(d, "CODCFOP", Variant(i.CODCFOP));
    Poe(d, "CODUNIDADE", Variant(i.CODUNIDADE));
    Poe(d, "CODCSTORIGEM", Variant(i.CODCSTORIGEM));
    Poe(d, "CODCST", Variant(i.CODCST));
    Poe(d, "CODCSOSN", Variant(i.CODCSOSN));
    Poe(d, "ALIQUOTAICMS", Variant(i.ALIQUOTAICMS));
    Poe(d, "CODCSTPIS", Variant(i.CODCSTPIS));
    Poe(d, "CODCSTCOFINS", Variant(i.CODCSTCOFINS));
    Poe(d, "IMPOSTOFEDERAL", Variant(i.IMPOSTOFEDERAL));
    Poe(d, "IMPOSTOESTADUAL", Variant(i.IMPOSTOESTADUAL));
    Poe(d, "IMPOSTOMUNICIPAL", Variant(i.IMPOSTOMUNICIPAL));
    Poe(d, "INDICADORTOTAL", Variant(static_cast<std::int64_t>(i.INDICADORTOTAL)));
    Poe(d, "QUANTIDADE", Variant(i.QUANTIDADE));
    Poe(d, "VALORUNITARIO", Variant(i.VALORUNITARIO));
    Poe(d, "VALORCUSTO", Variant(i.VALORCUSTO));
    Poe(d, "QUANTIDADEUNITTRIBUTADA", Variant(i.QUANTIDADEUNITTRIBUTADA));
    Poe(d, "QUANTIDADETRIBUTADA", Variant(i.QUANTIDADETRIBUTADA));
    Poe(d, "CODUNIDADETRIBUTADA", Variant(i.CODUNIDADETRIBUTADA));
    Poe(d, "ALIQUOTAISS", Variant(i.ALIQUOTAISS));
    c.FechaItem();
  }
  auto& r = j.cdsNFeReferenciada;
  for (const ReferenciaNFeOrigem& ref : o.referencias) {
    r.Append();
    Poe(r, "CHAVENFEREFERENCIADA", Variant(ref.CHAVENFEREFERENCIADA));
    Poe(r, "TIPODOCUMENTO", Variant(static_cast<std::int64_t>(ref.TIPODOCUMENTO)));
    Poe(r, "CODIGODOCUMENTOREF", Variant(ref.CODIGODOCUMENTODEREF));
    r.Post();
  }
  qv::nfe::GravaCampo(j.cdsDados, "CODCFOP", Variant(o.CODCFOP));
  if (o.TIPOOPERACAO >= 0)
    qv::nfe::GravaCampo(j.cdsDados, "TIPOOPERACAO", Variant(static_cast<std::int64_t>(o.TIPOOPERACAO)));
  c.Conclui();
}

}  // namespace

void InstalaNFeDeMovimento() { SetAbreNFeOrigem(AbreNFe); }

}  // namespace qv::estoque
