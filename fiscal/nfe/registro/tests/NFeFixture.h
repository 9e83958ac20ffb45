#pragma once
// A whole NF-e as the editing window hands it to the record: header, items and the flat lists of
// the items' rows tied to their item by control numbers. Shared by the server tests and the
// benchmark.

#include "core/data/ClasseBase.h"
#include "fiscal/nfe/registro/NFe.h"
#include "platform/data/Currency.h"
#include "platform/data/DateTime.h"

#include <memory>
#include <string>

namespace qvnfetest {

using qv::core::TClasseBase;
using qv::data::Currency;
using qv::data::Variant;

inline std::shared_ptr<TClasseBase> Linha(const char* classe) { return std::make_shared<TClasseBase>(classe); }

// The four products the DI fixture's goods are linked to (external codes 9201 to 9204), with the
// entry settings of imported goods, in the network `rede`.
inline std::string SqlProdutosImportados(const std::string& rede) {
  std::string sql = "INSERT INTO produto (pro_ds_nome, pro_cd_codigo_externo, pro_vl_preco, pro_vl_custo, pro_cd_rede, "
                    "pro_fl_ativo, pro_cd_tipo, pro_fl_producaoautomatica, pro_cd_cfopentrada, "
                    "pro_cd_unidademedidaentrada, pro_cd_origemcstentrada, pro_cd_cstentrada, pro_cd_cstpisentrada, "
                    "pro_cd_cstcofinsentrada) VALUES ";
  for (int i = 0; i < 4; ++i)
    sql += std::string(i ? ", " : "") + "('IMPORTADO " + std::to_string(i + 1) + "', " + std::to_string(9201 + i) +
           ", 50, 10, " + rede + ", 'S', 0, 'N', 241, 1, 2, 8, 1, 1)";
  return sql;
}

inline Variant Reais(std::int64_t centavos) { return Variant(Currency::FromRaw(centavos * (Currency::kEscala / 100))); }

inline std::shared_ptr<TClasseBase> Item(int controle) {
  auto i = Linha("TNFeItem");
  i->SetCampo("CONTROLEITEM", Variant(controle));
  i->SetCampo("CODCFOP", Variant(243));
  i->SetCampo("CODUNIDADE", Variant(1));
  i->SetCampo("CODUNIDADETRIBUTADA", Variant(1));
  i->SetCampo("CODCST", Variant(1));
  i->SetCampo("CODCSTORIGEM", Variant(1));
  i->SetCampo("CODCSTPIS", Variant(1));
  i->SetCampo("CODCSTCOFINS", Variant(1));
  for (const char* v : {"QUANTIDADE", "QUANTIDADETRIBUTADA"}) i->SetCampo(v, Reais(200));
  i->SetCampo("VALORUNITARIO", Reais(5000));
  i->SetCampo("VALORTOTAL", Reais(10000));
  i->SetCampo("VALORBCICMS", Reais(10000));
  i->SetCampo("ALIQUOTAICMS", Reais(1800));
  i->SetCampo("VALORICMS", Reais(1800));
  for (const char* v : {"PERCENTUALREDBC", "VALORIMPOSTOITEM", "ALIQUOTAISS"}) i->SetCampo(v, Reais(0));
  return i;
}

// The header of a sale within the state, series 1, with its number left to the record.
inline void Cabecalho(qv::nfe::TNFe& nfe) {
  const qv::data::DateTime agora(qv::data::Date(2026, 12, 18), qv::data::Time());
  nfe.SetCampo("SERIENOTA", Variant(1));
  nfe.SetCampo("TIPOOPERACAO", Variant(1));
  nfe.SetCampo("FINALIDADENOTA", Variant(1));
  nfe.SetCampo("CODCFOP", Variant(243));
  nfe.SetCampo("INDICACAODESTINO", Variant(1));
  nfe.SetCampo("CODDESTINATARIO", Variant(1));
  nfe.SetCampo("DATAHORAEMISSAO", Variant(agora));
  nfe.SetCampo("DATAHORASAIDAENTRADA", Variant(agora));
  nfe.SetCampo("INDICADORPAGAMENTO", Variant(0));
  nfe.SetCampo("TIPOEMISSAO", Variant(1));
  nfe.SetCampo("TOTALNOTA", Reais(10000));
}

inline void Itens(qv::nfe::TNFe& nfe, int n) {
  for (int c = 1; c <= n; ++c) nfe.ListItem.push_back(Item(c));
}

}  // namespace qvnfetest
