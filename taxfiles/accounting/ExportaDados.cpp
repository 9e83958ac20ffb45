/*
 * Runs the queries of the chosen registers and titles and writes their answers as the sheets of
 * one Excel workbook. The export loop goes through the sheet table in order, turns each sheet's
 * answer into a table source and, once the sources are ready, hands them together to the writer.
 * Answers and sheets meet by position alone, so the select list of a query and the column list of
 * its sheet must change together. Products are read in pages by key and gathered in one dataset
 * before they become a source. Between calls only the constant sheet table is kept.
 */
#include "taxfiles/accounting/ExportaDados.h"

#include <QUuid>

#include <filesystem>

#include "core/net/Sessao.h"
#include "platform/data/DataSet.h"
#include "platform/report/Export.h"
#include "reports/Consulta.h"
#include "reports/framework/Relatorio.h"

namespace qv::arquivosfiscais {

namespace exporta_dados_detail {

// Codes whose leading zeros are part of them: stored as text.
bool Texto(const std::string& coluna) {
  // The match is exact and in upper case, against the names as FolhasExportacaoDados spells them.
  // A column listed here gets Excel's text format, so a code such as 060 is not turned into the
  // number 60; any other column gets an empty format.
  for (const char* c : {"CFOPENTRADA", "CFOPSAIDA", "CSTENTRADA", "CSTSAIDA", "CSTPISSAIDA", "CSTCOFINSSAIDA"})
    if (coluna == c) return true;
  return false;
}

// The code text of an auxiliary table, joined only when the product names one.
std::string Auxiliar(const char* apelido, const char* tabela, const char* chave, const char* referencia) {
  // The test for 0 stands in the ON clause, not in a WHERE: a product whose reference is 0 or null
  // keeps its row and gets null for the text. For "ce" the result reads " LEFT JOIN
  // auxiliares.cfop ce ON ce.cfo_cd_cfop = p.pro_cd_cfopentrada AND p.pro_cd_cfopentrada <> 0".
  // The leading blank lets calls be chained, and the caller's query must name the product table
  // `p`.
  return std::string(" LEFT JOIN auxiliares.") + tabela + " " + apelido + " ON " + apelido + "." + chave + " = p." +
         referencia + " AND p." + referencia + " <> 0";
}

// Groups belong to the network, so every company of it exports the same list. The order of the two
// selected columns is what puts them under their headings; the aliases do not reach the sheet.
std::string SqlGrupos(std::int64_t rede) {
  return "SELECT g.gru_cd_codigo_externo AS codigoexterno, g.gru_ds_grupo AS descricao FROM public.grupo g WHERE "
         "g.gru_cd_rede = " + std::to_string(rede) + " ORDER BY g.gru_cd_codigo_externo";
}

// Unlike groups, sectors are filtered by company: the argument is the company's key, not the
// network's.
std::string SqlSetores(std::int64_t empresa) {
  return "SELECT s.set_cd_codigo_externo AS codigoexterno, s.set_ds_nome AS descricao FROM public.setor s WHERE "
         "s.set_cd_codempresa = " + std::to_string(empresa) + " ORDER BY s.set_cd_codigo_externo";
}

std::string SqlPessoas(std::int64_t rede) {
  // `f` and `j` build a column that is filled for one type of person only: `f` for 'F' from
  // pessoa_fisica, `j` for 'J' from pessoa_juridica. For the other type, or when the detail row or
  // its value is missing, the column is an empty string, never null. The aliases `p`, `f` and `j`
  // inside the text are those of the query below.
  auto f = [](const char* coluna, const char* nome) {
    return std::string("CASE WHEN p.pes_fl_tipopessoa = 'F' THEN COALESCE(f.") + coluna + ", '') ELSE '' END AS " + nome;
  };
  auto j = [](const char* coluna, const char* nome) {
    return std::string("CASE WHEN p.pes_fl_tipopessoa = 'J' THEN COALESCE(j.") + coluna + ", '') ELSE '' END AS " + nome;
  };
  // The constant columns (''::text, NULL::numeric) hold the place of headings that have no source
  // in this query; dropping one would shift every later value under the wrong heading. IS DISTINCT
  // FROM 'S' also keeps people whose type is null, which a plain <> would leave out; their columns
  // built by `f` and `j` come out empty.
  return "SELECT p.pes_cd_codigo_externo AS codigoexterno, p.pes_ds_nome AS nome, p.pes_fl_tipopessoa AS tipopessoa, "
         "COALESCE(e.logradouro, '') AS logradouro, COALESCE(e.cep, '') AS cep, COALESCE(e.numero, 0) AS numero, "
         "COALESCE(e.bairro, '') AS bairro, COALESCE(e.codmunicipio, 0) AS codmunicipio, COALESCE(e.municipio, '') AS "
         "nomemunicipio, COALESCE(e.uf, '') AS uf, COALESCE(e.codpais, 0) AS codpais, p.pes_ds_telefone1 AS telefone1, "
         "p.pes_ds_telefone2 AS telefone2, p.pes_ds_celular1 AS celular1, p.pes_ds_email AS email, p.pes_dt_inclusao AS "
         "datainclusao, p.pes_fl_fornecedor AS fornecedor, p.pes_fl_cliente AS cliente, " +
         f("pfi_ds_cpf", "cpf") + ", " + f("pfi_ds_rg", "registrogeral") + ", " + f("pfi_ds_orgaoexpedidorrg", "orgaorg") +
         ", " + f("pfi_ds_nomepai", "nomepai") + ", " + f("pfi_ds_nomemae", "nomemae") + ", " +
         f("pfi_fl_estadocivil", "estadocivil") + ", " + f("pfi_ds_nomeconjuge", "nomeconjuge") +
         ", ''::text AS datanascimento, " + f("pfi_ds_naturalidade", "naturalidade") + ", " + j("pju_ds_cnpj", "cnpj") +
         ", " + j("pju_ds_inscricaoestadual", "inscricaoestadual") + ", " +
         j("pju_ds_inscricaomunicipal", "inscricaomunicipal") + ", ''::text AS suframa, " + j("pju_ds_contato", "contato") +
         ", " + j("pju_fl_tipocontribuinte", "tipocontribuinte") + ", " + j("pju_ds_razaosocial", "razaosocial") +
         ", ''::text AS nomevendedor, NULL::numeric AS limitecredito, NULL::numeric AS saldocredito, NULL::text AS "
         "observacao FROM public.pessoa p LEFT JOIN public.pessoaenderecoprincipal e ON e.codigopessoa = p.pes_cd_pessoa "
         "LEFT JOIN public.pessoa_fisica f ON f.pfi_cd_pessoa = p.pes_cd_pessoa LEFT JOIN public.pessoa_juridica j ON "
         "j.pju_cd_pessoa = p.pes_cd_pessoa WHERE p.pes_cd_rede = " + std::to_string(rede) +
         " AND p.pes_fl_tipopessoa IS DISTINCT FROM 'S' ORDER BY p.pes_cd_codigo_externo";
}

// Used by both title queries. A person of type 'F' gives the CPF; any other type, null included,
// takes the CNPJ, and a title with no matching person ends with null.
const char* const kDocumento =
    "CASE WHEN pe.pes_fl_tipopessoa = 'F' THEN f.pfi_ds_cpf ELSE j.pju_ds_cnpj END AS cpfcnpj";
// Goes after the join that defines `pe`, since its conditions refer to that alias. Both joins are
// LEFT, so a title stays in the export when its person has no detail row.
const char* const kJuntaPessoa =
    " LEFT JOIN public.pessoa_fisica f ON f.pfi_cd_pessoa = pe.pes_cd_pessoa LEFT JOIN public.pessoa_juridica j ON "
    "j.pju_cd_pessoa = pe.pes_cd_pessoa";

// Filters by company alone and sends the status as a column, so the reader of the sheet tells the
// titles apart by it. Dates and the instalment are cast to text by the server. Rows go in order of
// the internal key, which is not among the columns.
std::string SqlReceber(std::int64_t empresa) {
  return std::string("SELECT t.tre_cd_codigo_externo AS codigoexterno, ") + kDocumento +
         ", t.tre_dt_vencimento::text AS vencimento, t.tre_vl_titulo_receber AS valor, t.tre_ds_numero_titulo AS "
         "numerotitulo, t.tre_dt_recebimento::text AS recebimento, t.tre_vl_recebido AS valorrecebido, "
         "t.tre_ds_titulo_receber AS descricao, t.tre_vl_acrescimo AS acrescimo, t.tre_vl_desconto AS desconto, "
         "t.tre_fl_status AS status, t.tre_dt_titulo_receber::text AS datatitulo, t.tre_cd_parcela::text AS parc FROM "
         "public.titulo_receber t LEFT JOIN public.pessoa pe ON pe.pes_cd_pessoa = t.tre_cd_cliente" +
         kJuntaPessoa + " WHERE t.tre_cd_empresa = " + std::to_string(empresa) + " ORDER BY t.tre_cd_titulo_receber";
}

// Only titles of status 'A' go out, and the paid flag travels as a column. The order of the
// columns is not that of SqlReceber: here the title number comes before the due date and the
// discount before the surcharge, as in the "TituloPagar" sheet.
std::string SqlPagar(std::int64_t empresa) {
  return std::string("SELECT t.tpg_cd_codigo_externo AS codigoexterno, ") + kDocumento +
         ", t.tpg_ds_numero_titulo AS numerotitulo, t.tpg_dt_vencimento::text AS vencimento, t.tpg_vl_titulo_pagar AS "
         "valor, t.tpg_dt_pagamento::text AS pagamento, t.tpg_vl_pago AS valorpago, t.tpg_ds_titulo_pagar AS descricao, "
         "t.tpg_vl_desconto AS desconto, t.tpg_vl_acrescimo AS acrescimo, t.tpg_fl_pago AS pago, "
         "t.tpg_dt_titulo_pagar::text AS datatitulo, t.tpg_cd_parcela::text AS parc, pe.pes_ds_nome AS fornecedornome "
         "FROM public.titulo_pagar t LEFT JOIN public.pessoa pe ON pe.pes_cd_pessoa = t.tpg_cd_fornecedor" +
         kJuntaPessoa + " WHERE t.tpg_cd_empresa = " + std::to_string(empresa) +
         " AND t.tpg_fl_status = 'A' ORDER BY t.tpg_cd_titulo_pagar";
}

// The sheet's rows as its columns, by position of the answer's columns.
void Consulta(qv::data::DataSet& cds, const std::string& sql) {
  qv::reports::TConsulta q;
  q.ExecutaRelatorio(cds, sql);
}

}  // namespace exporta_dados_detail

using namespace exporta_dados_detail;

// Shared with the accountant's sheets. The result holds rows of its own and is still used after
// the caller's dataset has ended.
std::shared_ptr<report::TableSource> LinhasPorPosicao(qv::data::DataSet& cds, const std::vector<std::string>& colunas) {
  auto fonte = std::make_shared<report::TableSource>(colunas);
  // A dataset that no query opened has no fields to read. The source then has its columns and no
  // rows, which is how a sheet whose option is off still gets its headings.
  if (!cds.Active()) return fonte;
  const auto linhas = qv::reports::LinhasDe(cds);
  for (int r = 0; r < linhas->Count(); ++r) {
    std::vector<report::Value> linha;
    // Column c of the sheet takes field c of the answer, whatever that field is called; the field
    // name only serves to read the row. With 3 headings and 2 fields the third cell is an empty
    // Value, and with 2 headings and 3 fields the third field is left out.
    for (std::size_t c = 0; c < colunas.size(); ++c)
      linha.push_back(static_cast<int>(c) < cds.FieldCount() ? linhas->At(r, cds.Fields(static_cast<int>(c)).FieldName())
                                                              : report::Value{});
    fonte->Add(std::move(linha));
  }
  return fonte;
}

const std::vector<TFolhaExportacao>& FolhasExportacaoDados() {
  // Built on the first call and kept for the whole run, so the reference stays valid. The names
  // are also the keys that ExportaDados compares to choose a query: a sheet renamed here alone
  // would come out with headings only. A column added, removed or moved needs the same change in
  // the select list of its query.
  static const std::vector<TFolhaExportacao> folhas = {
      {"Grupo", {"CODIGOEXTERNO", "DESCRICAO"}},
      {"Setor", {"CODIGOEXTERNO", "DESCRICAO"}},
      {"Produto",
       {"CODIGOEXTERNO", "DESCRICAO", "DATACADASTRO", "ATIVO", "PRECO", "CUSTO", "CODIGOBARRAS", "REFERENCIA",
        "UNIDADEENTRADA", "UNIDADESAIDA", "CODGRUPO", "FATOR", "CFOPENTRADA", "CFOPSAIDA", "ORIGEMCSTENTRADA",
        "ORIGEMCSTSAIDA", "CSTENTRADA", "CSTSAIDA", "ALIQUOTAICMS", "CSTPISENTRADA", "CSTPISSAIDA", "CSTCOFINSENTRADA",
        "CSTCOFINSSAIDA", "NATUREZARECEITA", "MARKUP", "QUANTIDADEMINIMA", "QUANTIDADEATUAL", "OBSERVACAO",
        "INFADICIONALPRODUTO", "VALORLUCROBRUTO", "VALORVENDAANTERIOR", "CSOSN", "NCM", "CEST", "ANP", "BALANCA", "PESO",
        "MOTIVOULTIMAINATIVACAO", "DIASVALIDADE", "FATORMULTDIV", "PERCDESCMXM", "PERCACRECMXM", "DATACUSTO",
        "DESCRICAOGRUPO", "TIPO", "AUTOMATICO", "SETOR", "INFNUTRICIONAL", "RECEITA", "INGREDIENTE"}},
      {"ProdutoSetor", {"CODIGOEXTERNO", "DESCRICAO"}},
      {"ProdutoInsumo", {"PRODUTOCOMPOSTO", "PRODUTOINSUMO", "NOMEPRODUTOINSUMO", "QUANTIDADE", "ALTERAQUANTIDADE"}},
      {"Pessoa",
       {"CODIGOEXTERNO", "NOME", "TIPOPESSOA", "LOGRADOURO", "CEP", "NUMERO", "BAIRRO", "CODMUNICIPIO", "NOMEMUNICIPIO",
        "UF", "CODPAIS", "TELEFONE1", "TELEFONE2", "CELULAR1", "EMAIL", "DATAINCLUSAO", "FORNECEDOR", "CLIENTE", "CPF",
        "REGISTROGERAL", "ORGAORG", "NOMEPAI", "NOMEMAE", "ESTADOCIVIL", "NOMECONJUGE", "DATANASCIMENTO", "NATURALIDADE",
        "CNPJ", "INSCRICAOESTADUAL", "INSCRICAOMUNICIPAL", "SUFRAMA", "CONTATO", "TIPOCONTRIBUINTE", "RAZAOSOCIAL",
        "NOMEVENDEDOR", "LIMITECREDITO", "SALDOCREDITO", "OBSERVACAO"}},
      {"TituloReceber",
       {"CODIGOEXTERNO", "CPFCNPJ", "VENCIMENTO", "VALOR", "NUMEROTITULO", "RECEBIMENTO", "VALORRECEBIDO", "DESCRICAO",
        "ACRESCIMO", "DESCONTO", "STATUS", "DATATITULO", "PARC"}},
      {"TituloPagar",
       {"CODIGOEXTERNO", "CPFCNPJ", "NUMEROTITULO", "VENCIMENTO", "VALOR", "PAGAMENTO", "VALORPAGO", "DESCRICAO",
        "DESCONTO", "ACRESCIMO", "PAGO", "DATATITULO", "PARC", "FORNECEDORNOME"}},
  };
  return folhas;
}

// `depoisDe` is the last key already read, 0 for the first page. The key goes out as the last
// column, `chave`: it is the 51st field and the sheet has 50 headings, so the paging can read it
// while LinhasPorPosicao leaves it out.
std::string SqlPaginaProdutos(std::int64_t rede, std::int64_t empresa, std::int64_t depoisDe) {
  const std::string e = std::to_string(empresa);
  // A stored markup wins; otherwise it comes from price and cost: price 15 and cost 10 give (15 /
  // 10 - 1) * 100 = 50.00. A cost of 0 or null gives 100, which also avoids a division by zero.
  // The quantity is the sum in the company's stock places less the sum reserved in them: 12 in
  // stock and 5 reserved give 7, and a product with neither gives 0. Only these two sums depend on
  // the company.
  return "SELECT p.pro_cd_codigo_externo AS codigoexterno, p.pro_ds_nome AS descricao, current_date AS datacadastro, "
         "p.pro_fl_ativo AS ativo, p.pro_vl_preco AS preco, p.pro_vl_custo AS custo, p.pro_ds_codigobarras AS "
         "codigobarras, p.pro_ds_referencia AS referencia, ue.uni_ds_unidade AS unidadeentrada, us.uni_ds_unidade AS "
         "unidadesaida, COALESCE(g.gru_cd_codigo_externo, 0) AS codgrupo, p.pro_vl_fator AS fator, ce.cfo_ds_cfop AS "
         "cfopentrada, cs.cfo_ds_cfop AS cfopsaida, oe.cor_ds_origem AS origemcstentrada, os.cor_ds_origem AS "
         "origemcstsaida, te.cst_ds_cst AS cstentrada, ts.cst_ds_cst AS cstsaida, p.pro_vl_aliquotaicms AS aliquotaicms, "
         "pe.cpi_ds_cstpis AS cstpisentrada, ps.cpi_ds_cstpis AS cstpissaida, fe.cco_ds_cstcofins AS cstcofinsentrada, "
         "fs.cco_ds_cstcofins AS cstcofinssaida, nr.nre_ds_natureza_receita AS naturezareceita, "
         "COALESCE(p.pro_vl_markup, CASE WHEN COALESCE(p.pro_vl_custo, 0) = 0 THEN 100 ELSE "
         "(COALESCE(p.pro_vl_preco, 1) / p.pro_vl_custo - 1) * 100 END)::numeric(18, 2) AS markup, "
         "p.pro_vl_quantidademinima AS quantidademinima, COALESCE((SELECT sum(es.est_vl_quantidade) FROM public.estoque "
         "es JOIN public.local_estoque l ON l.loe_cd_local_estoque = es.est_cd_local_estoque WHERE es.est_cd_produto = "
         "p.pro_cd_produto AND l.loe_cd_empresa = " + e + "), 0) - COALESCE((SELECT sum(r.esr_vl_quantidade) FROM "
         "public.estoque_reserva r JOIN public.local_estoque l ON l.loe_cd_local_estoque = r.esr_cd_local_estoque WHERE "
         "r.esr_cd_produto = p.pro_cd_produto AND l.loe_cd_empresa = " + e + "), 0) AS quantidadeatual, NULL::text AS "
         "observacao, NULL::text AS infadicionalproduto, p.pro_vl_valorlucrobruto AS valorlucrobruto, "
         "p.pro_vl_valorvendaanterior AS valorvendaanterior, so.cso_ds_csosn AS csosn, nc.ncm_ds_ncm AS ncm, "
         "ct.ces_ds_cest AS cest, an.anp_ds_codigo AS anp, p.pro_fl_balanca AS balanca, p.pro_vl_peso AS peso, NULL::text "
         "AS motivoultimainativacao, COALESCE(p.pro_cd_diasvalidade, 0) AS diasvalidade, p.pro_fl_fatormultdiv AS "
         "fatormultdiv, p.pro_vl_percdescontomaximo AS percdescmxm, p.pro_vl_percacrescimominimo AS percacrecmxm, "
         "current_date AS datacusto, NULL::text AS descricaogrupo, CASE p.pro_cd_tipo WHEN 1 THEN 'INSUMO' WHEN 7 THEN "
         "'USO CONSUMO' WHEN 4 THEN 'COMPOSTO' ELSE 'PRODUTO' END AS tipo, 'N'::text AS automatico, NULL::text AS setor, "
         "NULL::text AS infnutricional, NULL::text AS receita, NULL::text AS ingrediente, p.pro_cd_produto AS chave FROM "
         "public.produto p JOIN public.grupo g ON g.gru_cd_grupo = p.pro_cd_grupo" +
         Auxiliar("ue", "unidade_medida", "uni_cd_unidade", "pro_cd_unidademedidaentrada") +
         Auxiliar("us", "unidade_medida", "uni_cd_unidade", "pro_cd_unidademedidasaida") +
         Auxiliar("ce", "cfop", "cfo_cd_cfop", "pro_cd_cfopentrada") +
         Auxiliar("cs", "cfop", "cfo_cd_cfop", "pro_cd_cfopsaida") +
         Auxiliar("oe", "cst_origem", "cor_cd_cst_origem", "pro_cd_origemcstentrada") +
         Auxiliar("os", "cst_origem", "cor_cd_cst_origem", "pro_cd_origemcstsaida") +
         Auxiliar("te", "cst", "cst_cd_cst", "pro_cd_cstentrada") + Auxiliar("ts", "cst", "cst_cd_cst", "pro_cd_cstsaida") +
         Auxiliar("pe", "cstpis", "cpi_cd_cstpis", "pro_cd_cstpisentrada") +
         Auxiliar("ps", "cstpis", "cpi_cd_cstpis", "pro_cd_cstpissaida") +
         Auxiliar("fe", "cstcofins", "cco_cd_cstcofins", "pro_cd_cstcofinsentrada") +
         Auxiliar("fs", "cstcofins", "cco_cd_cstcofins", "pro_cd_cstcofinssaida") +
         Auxiliar("nr", "natureza_receita", "nre_cd_natureza_receita", "pro_cd_codnaturezareceita") +
         Auxiliar("so", "csosn", "cso_cd_csosn", "pro_cd_csosn") + Auxiliar("nc", "ncm", "ncm_cd_ncm", "pro_cd_ncm") +
         Auxiliar("ct", "cest", "ces_cd_cest", "pro_cd_cest") + Auxiliar("an", "anp", "anp_cd_anp", "pro_cd_anp") +
         " WHERE p.pro_cd_rede = " + std::to_string(rede) + " AND p.pro_fl_ativo = 'S' AND p.pro_cd_produto > " +
         std::to_string(depoisDe) + " ORDER BY p.pro_cd_produto LIMIT " + std::to_string(kPaginaProdutos);
}

std::string ExportaDados(const TOpcoesExportacaoDados& opcoes, const std::string& pasta,
                         const std::function<void(const std::string&)>& progresso) {
  const auto* sessao = qv::core::Sessao();
  // Without a session the network is 0, and the queries filtered by network then look for rows of
  // network 0.
  const std::int64_t empresa = qv::core::EmpresaLogada(), rede = sessao ? sessao->IDRede() : 0;
  auto avisa = [&](const std::string& t) {
    // The callback is optional, and calling an empty std::function would throw.
    if (progresso) progresso(t);
  };
  const auto& folhas = FolhasExportacaoDados();
  std::vector<std::shared_ptr<report::TableSource>> fontes;
  for (const auto& f : folhas) {
    qv::data::DataSet cds;
    // Made a std::string so that == compares the text; between two `const char*` it would compare
    // addresses.
    const std::string nome = f.nome;
    avisa("Exportando dados de " + nome);
    // Groups also go out when only products are asked for, since each product row refers to its
    // group by the code in CODGRUPO.
    if (nome == "Grupo" && (opcoes.grupo || opcoes.produto)) Consulta(cds, SqlGrupos(rede));
    else if (nome == "Setor" && opcoes.setor) Consulta(cds, SqlSetores(empresa));
    else if (nome == "Pessoa" && opcoes.pessoa) Consulta(cds, SqlPessoas(rede));
    else if (nome == "TituloReceber" && opcoes.receber) Consulta(cds, SqlReceber(empresa));
    else if (nome == "TituloPagar" && opcoes.pagar) Consulta(cds, SqlPagar(empresa));
    else if (nome == "Produto" && opcoes.produto) {
      // Each round asks for the keys above the last one read. With 4500 products the pages hold
      // 2000, 2000 and 500 rows, and the short one ends the loop; with exactly 4000 a third query
      // comes back empty and ends it.
      std::int64_t ultimo = 0;
      for (;;) {
        qv::data::DataSet pagina;
        Consulta(pagina, SqlPaginaProdutos(rede, empresa, ultimo));
        // Must come before the key is read. When the very first page is empty, `cds` is never
        // created and the sheet has headings only.
        if (pagina.IsEmpty()) break;
        // The first page supplies the field definitions, `chave` included, and the pages after it
        // are appended to the same structure.
        if (!cds.Active()) {
          for (const auto& d : pagina.FieldDefs()) cds.AddFieldDef(d.Name, d.DataType, d.Size);
          cds.CreateDataSet();
        }
        // The page is in key order, so its last record holds the highest key, from which the next
        // page starts.
        pagina.Last();
        ultimo = pagina.FieldByName("chave").AsInteger();
        const int lidos = pagina.RecordCount();
        cds.AppendRecordsFrom(pagina);
        avisa("Exportando dados de Produto: registro " + std::to_string(cds.RecordCount()));
        if (lidos < kPaginaProdutos) break;
      }
    }
    auto fonte = LinhasPorPosicao(cds, f.colunas);
    fontes.push_back(std::move(fonte));
  }
  // The sheets hold raw pointers to the sources; `fontes` owns them and has to live until
  // WriteXlsxSheets returns.
  std::vector<report::XlsxSheet> abas;
  for (std::size_t i = 0; i < folhas.size(); ++i) {
    std::vector<report::ExportColumn> colunas;
    // "@" is Excel's format for text.
    for (const auto& c : folhas[i].colunas) colunas.push_back({c, Texto(c) ? "@" : ""});
    abas.push_back({folhas[i].nome, colunas, fontes[i].get(), i + 1 == folhas.size(), true});
  }
  const std::string guid = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
  std::string p = pasta;
  // A separator is added only when the folder does not end in one: "/tmp/x" and "/tmp/x/" both
  // give "/tmp/x/" before the GUID. An empty folder stays empty, which makes the name relative to
  // the current directory.
  if (!p.empty() && p.back() != '/' && p.back() != '\\') p += '/';
  const std::string arquivo = p + guid + ".xlsx";
  avisa("Gerando Excel ...");
  report::WriteXlsxSheets(abas, arquivo);
  return arquivo;
}

}  // namespace qv::arquivosfiscais
