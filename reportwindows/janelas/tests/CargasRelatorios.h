#pragma once
// The large loads of the report tests and of their benchmark, written straight by the schema owner:
// 20,000 consolidated shifts of one terminal in May 2024 (each with its closing of R$ 1,00 in cash
// and its conference), 20,000 reserve rows (200 products of a group in 100 new locations, 1.5
// reserved of 4 held in each), 100,000 stock lines of one product, 20,000 payable titles and
// 200,000 order lines.

#include <cstdint>
#include <functional>
#include <string>

namespace qvreltest {

using ExecutaSql = std::function<std::string(const std::string&)>;

inline void VinteMilTurnos(const ExecutaSql& sql, std::int64_t empresa, const std::string& pdv,
                           const std::string& centro) {
  const std::string e = std::to_string(empresa);
  sql("INSERT INTO caixa.caixa (cai_cd_pdv, cai_dt_abertura, cai_cd_turno, cai_cd_operador, cai_ts_fechamento, "
      "cai_fl_status, cai_fl_conferido, cai_cd_empresa) SELECT " + pdv + ", DATE '2024-05-01' + (i % 31), i % 3 + 1, "
      "1, TIMESTAMP '2024-05-01 18:00' + (i % 31) * INTERVAL '1 day', 'F', 'S', " + e +
      " FROM generate_series(1, 20000) i");
  sql("INSERT INTO caixa.fechamento_caixa (fec_cd_caixa, fec_cd_operador, fec_vl_dinheiro, fec_vl_cheque, "
      "fec_vl_cartao, fec_vl_notas, fec_vl_despesas, fec_vl_sangrias, fec_vl_suprimentos, fec_vl_especie, "
      "fec_vl_carteira_digital, fec_vl_transferencia_bancaria, fec_fl_conferido) SELECT cai_cd_caixa, 1, 1, 1, 1, 1, "
      "0, 0, 0, 1, 0, 0, 'S' FROM caixa.caixa WHERE cai_cd_empresa = " + e);
  sql("INSERT INTO caixa.conferencia (cnf_cd_caixa, cnf_dt_edicao, cnf_cd_centro_custo, cnf_cd_empresa, "
      "cnf_fl_conferido, cnf_cd_operador) SELECT cai_cd_caixa, now(), " + centro + ", " + e +
      ", 'S', 1 FROM caixa.caixa WHERE cai_cd_empresa = " + e);
}

// The products are of network `rede`, the one the reading session reaches.
inline void VinteMilReservas(const ExecutaSql& sql, std::int64_t empresa, const std::string& grupo,
                             std::int64_t rede = 1) {
  const std::string e = std::to_string(empresa);
  sql("INSERT INTO produto (pro_ds_nome, pro_cd_codigo_externo, pro_cd_grupo, pro_fl_ativo, pro_cd_rede) SELECT "
      "'PRODUTO ' || i, " + std::to_string(1100000000 + (empresa % 1000) * 1000) + " + i, " + grupo + ", 'S', " +
      std::to_string(rede) + " FROM generate_series(1, 200) i");
  sql("INSERT INTO local_estoque (loe_ds_descricao, loe_cd_empresa, loe_fl_ativo, loe_fl_principal) SELECT 'LOCAL ' "
      "|| i, " + e + ", 'S', 'N' FROM generate_series(1, 100) i");
  const std::string pares = " FROM produto p CROSS JOIN local_estoque l WHERE p.pro_cd_grupo = " + grupo +
                            " AND l.loe_cd_empresa = " + e;
  sql("INSERT INTO estoque_reserva (esr_cd_produto, esr_cd_local_estoque, esr_vl_quantidade) SELECT p.pro_cd_produto, "
      "l.loe_cd_local_estoque, 1.5" + pares);
  sql("INSERT INTO estoque (est_cd_produto, est_cd_local_estoque, est_vl_quantidade) SELECT p.pro_cd_produto, "
      "l.loe_cd_local_estoque, 4" + pares);
  // Analysed as autovacuum would after such a load: the row rules' estimates need the tables' statistics.
  sql("ANALYZE estoque_reserva");
  sql("ANALYZE estoque");
}

// 100,000 ledger lines of one new product in one new location, forty lines a day from 2000 on, in turns
// of +3 and -1 across four document kinds (100,000 in all); its external code.
inline std::string CemMilMovimentos(const ExecutaSql& sql, std::int64_t empresa, const std::string& grupo,
                                    std::int64_t rede = 1) {
  const std::string e = std::to_string(empresa);
  const std::string codigo = std::to_string(1200000000 + (empresa % 1000) * 1000);
  const std::string produto = sql("INSERT INTO produto (pro_ds_nome, pro_cd_codigo_externo, pro_cd_grupo, pro_fl_ativo, "
                                  "pro_cd_rede) VALUES ('PRODUTO MOVIMENTADO', " + codigo + ", " + grupo + ", 'S', " +
                                  std::to_string(rede) + ") RETURNING pro_cd_produto");
  const std::string local = sql("INSERT INTO local_estoque (loe_ds_descricao, loe_cd_empresa, loe_fl_ativo, "
                                "loe_fl_principal) VALUES ('MOVIMENTO', " + e + ", 'S', 'N') RETURNING loe_cd_local_estoque");
  sql("INSERT INTO estoque_movimento (esm_cd_produto, esm_cd_local_estoque, esm_vl_quantidade_movimentada, "
      "esm_cd_tipo_doc_origem, esm_cd_documento_origem, esm_dt_documento_origem, esm_cd_usuario, esm_cd_maquina, "
      "esm_cd_tipoentrada, esm_cd_empresa, esm_cd_rede) SELECT " + produto + ", " + local +
      ", CASE WHEN i % 2 = 0 THEN 3 ELSE -1 END, (ARRAY[1, 2, 8, 9])[i % 4 + 1], i, DATE '2000-01-01' + i / 40, 1, 1, "
      "0, " + e + ", " + std::to_string(rede) + " FROM generate_series(1, 100000) i");
  return codigo;
}

// 20,000 open payable titles of R$ 1,00 issued in May 2024, spread over 200 suppliers of the
// network `rede`.
inline void VinteMilTitulosPagar(const ExecutaSql& sql, std::int64_t empresa, std::int64_t rede) {
  const std::string e = std::to_string(empresa);
  sql("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_codigo_externo, pes_fl_fornecedor, pes_cd_rede) SELECT "
      "'FORNECEDOR ' || lpad(i::text, 3, '0'), " + e + ", i, 'S', " + std::to_string(rede) +
      " FROM generate_series(1, 200) i");
  sql("INSERT INTO titulo_pagar (tpg_cd_empresa, tpg_ds_numero_titulo, tpg_cd_fornecedor, tpg_vl_titulo_pagar, "
      "tpg_fl_status, tpg_dt_titulo_pagar, tpg_dt_vencimento, tpg_vl_pago, tpg_cd_origemdocumento, "
      "tpg_ds_titulo_pagar) SELECT " + e + ", 'NF-' || i, p.pes_cd_pessoa, 1, 'A', DATE '2024-05-01' + (i % 31), "
      "DATE '2024-06-01' + (i % 30), 0, 0, 'TITULO ' || i FROM generate_series(1, 20000) i JOIN pessoa p ON "
      "p.pes_cd_empresa = " + e + " AND p.pes_cd_codigo_externo = i % 200 + 1");
}

// 200,000 order lines of R$ 1,00 at a unit cost of 0,40: 20,000 normal orders issued in May 2024,
// ten lines each over 1,000 new products of the group (of network `rede`).
inline void DuzentosMilItensPedido(const ExecutaSql& sql, std::int64_t empresa, const std::string& grupo,
                                   std::int64_t rede) {
  const std::string e = std::to_string(empresa);
  sql("INSERT INTO produto (pro_ds_nome, pro_cd_codigo_externo, pro_cd_grupo, pro_fl_ativo, pro_cd_rede) SELECT "
      "'PRODUTO CURVA ' || i, " + std::to_string(1300000000 + (empresa % 1000) * 1000) + " + i, " + grupo + ", 'S', " +
      std::to_string(rede) + " FROM generate_series(1, 1000) i");
  sql("INSERT INTO pedido (ped_cd_empresa, ped_cd_numeropedido, ped_dt_emissao, ped_cd_tipodocumento, ped_fl_status, "
      "ped_vl_valorliquido) SELECT " + e + ", i, DATE '2024-05-01' + (i % 31), i % 3, 'N', 10 FROM "
      "generate_series(1, 20000) i");
  sql("INSERT INTO pedido_item (pei_cd_pedido, pei_cd_ordem, pei_cd_produto, pei_vl_quantidade, pei_vl_valorunitario, "
      "pei_vl_valorliquido, pei_vl_custounitario, pei_vl_custototal, pei_fl_cancelado, pei_fl_alteraestoque) SELECT "
      "p.ped_cd_pedido, k, pr.pro_cd_produto, 1, 1, 1, 0.4, 0.4, 'N', 'N' FROM pedido p CROSS JOIN "
      "generate_series(1, 10) k JOIN produto pr ON pr.pro_cd_grupo = " + grupo + " AND pr.pro_cd_codigo_externo = " +
      std::to_string(1300000000 + (empresa % 1000) * 1000) + " + (p.ped_cd_numeropedido * 10 + k) % 1000 + 1 WHERE "
      "p.ped_cd_empresa = " + e);
  sql("ANALYZE pedido");
  sql("ANALYZE pedido_item");
}

}  // namespace qvreltest
