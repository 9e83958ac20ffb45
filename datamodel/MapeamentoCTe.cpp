// The freight document (CT-e) of the logged company with the lists that hang from it, and its
// voided numbers.
#include <string>

#include "datamodel/Blocos.h"

namespace qv::datamodel::blocos {
namespace {

// Builds the definition in place with the ftTime type and a zero size. It takes no flags, so a
// field made by it can't be marked kReq: HORAFINAL, HORAINICIAL and HORAPROGRAMADA of the CT-e and
// HORAEMISSAO of the freight bill are all optional.
Def Hora(std::string_view prop, std::string_view desc, std::string_view col) {
  return {prop, desc, col, ftTime, 0, 0};
}
// Takes the definition by value and changes its format alone, so name, column, type and flags stay
// as the inner call made them. It wraps the PESO fields of the three lists of carried notes:
// Tres(Num("PESO", ...)) is still a Num field, shown with teFloat03 in place of Num's own format.
Def Tres(Def d) {
  d.fmt = teFloat03;
  return d;
}

// The same display fields for each of the CT-e's five parties, named by prefix and the party's
// suffix (CNPJREMETENTE, UFTOMADOR4, ...), joined on the party's person column.
void Partes(std::vector<TCampos>& t) {
  // One party of the CT-e. It is crossed with every Campo below, so a new party needs one row here
  // and no new field definitions.
  struct Parte {
    // Ending of each property name of the party. It has to match what the screens ask for, digit
    // included: TOMADOR4 gives NOMETOMADOR4, not NOMETOMADOR.
    const char* sufixo;
    // Column of the cte table that holds the party's person key. It is the near side of every join
    // made for the party, unlike Campo's field of the same name, which lies in the joined table.
    const char* coluna;
  };
  // One display field that each party gets, described without the party: where to read it and how
  // to show it. The party's suffix and person column are added in the loop below.
  struct Campo {
    // Beginning of the property name. Prefix and suffix are joined with nothing between them, so
    // the pair must not spell a property TCte already has: CODEX is used for the external code
    // because CODDESTINATARIO and its like are the person keys in the class's own block.
    const char* prefixo;
    // Table the value is read from. The same person key leads to each of them, so one party
    // reaches four different tables.
    const char* tabela;
    // Column of the joined table that is compared with the party's person key. It changes with the
    // table: pes_cd_pessoa, pju_cd_pessoa, pfi_cd_pessoa or codigopessoa.
    const char* ligacao;
    // Column of the joined table whose value is shown.
    const char* coluna;
    TFieldType tipo;
    // Length of a text field; the integer fields carry 0.
    int size;
  };
  // The five person columns are optional in TCte's own block, since a CT-e may have no dispatcher
  // or receiver, for example. A null key matches no person, so the fields of an absent party have
  // nothing to show.
  static constexpr Parte partes[] = {{"DESTINATARIO", "cte_cd_dest"},
                                     {"REMETENTE", "cte_cd_rem"},
                                     {"EXPEDIDOR", "cte_cd_exped"},
                                     {"RECEBEDOR", "cte_cd_receb"},
                                     {"TOMADOR4", "cte_cd_codtoma"}};
  // Company data and individual data are separate properties, because they come from separate
  // tables: a party's state registration is IEJURIDICA or IEFISICA, and a reader must look at the
  // one that fits the person. The address fields are joined by the person alone. They do not
  // follow the address the CT-e itself names in cte_cd_end_rem and its sister columns, so a screen
  // that needs that address can't take it from here.
  static constexpr Campo campos[] = {
      {"CODEX", "pessoa", "pes_cd_pessoa", "pes_cd_codigo_externo", ftInteger, 0},
      {"NOME", "pessoa", "pes_cd_pessoa", "pes_ds_nome", ftString, 60},
      {"FONE", "pessoa", "pes_cd_pessoa", "pes_ds_telefone1", ftString, 15},
      {"RAZAOSOCIAL", "pessoa_juridica", "pju_cd_pessoa", "pju_ds_razaosocial", ftString, 60},
      {"CNPJ", "pessoa_juridica", "pju_cd_pessoa", "pju_ds_cnpj", ftString, 60},
      {"IEJURIDICA", "pessoa_juridica", "pju_cd_pessoa", "pju_ds_inscricaoestadual", ftString, 15},
      {"TIPOCONTRIBUINTEJURIDICO", "pessoa_juridica", "pju_cd_pessoa", "pju_fl_tipocontribuinte", ftString, 1},
      {"SUFRAMA", "pessoa_juridica", "pju_cd_pessoa", "pju_ds_suframa", ftString, 10},
      {"CPF", "pessoa_fisica", "pfi_cd_pessoa", "pfi_ds_cpf", ftString, 20},
      {"IEFISICA", "pessoa_fisica", "pfi_cd_pessoa", "pfi_ds_ie", ftString, 15},
      {"TIPOCONTRIBUINTEFISICO", "pessoa_fisica", "pfi_cd_pessoa", "pfi_fl_tipocontribuinte", ftString, 1},
      {"CEP", "pessoaenderecoprincipal", "codigopessoa", "cep", ftString, 9},
      {"ENDERECO", "pessoaenderecoprincipal", "codigopessoa", "logradouro", ftString, 60},
      {"NUMEROEND", "pessoaenderecoprincipal", "codigopessoa", "numero", ftInteger, 0},
      {"COMPLEMENTO", "pessoaenderecoprincipal", "codigopessoa", "complementoendereco", ftString, 60},
      {"BAIRRO", "pessoaenderecoprincipal", "codigopessoa", "bairro", ftString, 60},
      {"CODMUNICIPIO", "pessoaenderecoprincipal", "codigopessoa", "codmunicipio", ftInteger, 0},
      {"MUNICIPIO", "pessoaenderecoprincipal", "codigopessoa", "municipio", ftString, 60},
      {"UF", "pessoaenderecoprincipal", "codigopessoa", "uf", ftString, 2},
      {"CODPAIS", "pessoaenderecoprincipal", "codigopessoa", "codpais", ftInteger, 0},
      {"PAIS", "pessoaenderecoprincipal", "codigopessoa", "nomepais", ftString, 60},
  };
  // Five parties by 21 fields give 105 properties, each added to TCte by a call of its own. A row
  // added to campos therefore adds five properties at once, one per party.
  for (const auto& p : partes)
    for (const auto& c : campos) {
      // The definition refers to this text rather than owning it, so the string has to live until
      // Classe returns. Building the name inside the braces of the next line would leave the
      // definition pointing at a destroyed temporary. For the prefix UF and the suffix REMETENTE
      // it holds UFREMETENTE.
      const std::string nome = std::string(c.prefixo) + p.sufixo;
      // The generated name serves as the caption too, so these fields have no readable Portuguese
      // caption of their own. A window that shows one as a column has to give it a title.
      Def d{nome, nome, c.coluna, c.tipo, c.size};
      // The join runs from the party's column on the CT-e to the key of the field's table. For
      // UFREMETENTE it compares cte_cd_rem with codigopessoa of pessoaenderecoprincipal and reads
      // uf. Two parties that are the same person work as well, since each is joined from its own
      // column.
      Classe(t, "TCte", "cte", {Ligado(d, c.tabela, p.coluna, c.ligacao)});
    }
}

// A correction letter of a CT-e or a CT-e OS: the columns both tables name alike by their prefix,
// then those of the document it corrects.
void CartaDeCorrecao(std::vector<TCampos>& t, std::string_view classe, std::string_view tabela, std::string_view p,
                     std::initializer_list<Def> documento) {
  // An owned copy of the prefix, as a string_view can't be concatenated with a literal by the plus
  // operator.
  const std::string pre(p);
  // Each column name is a named string so that it outlives the Classe call that reads it. The
  // key's name is made from prefix and table: "ccc" and "cte_carta_correcao" give
  // ccc_cd_cte_carta_correcao. Renaming the table argument therefore also changes the key column
  // the program asks the database for.
  const std::string cd = pre + "_cd_" + std::string(tabela), seq = pre + "_cd_sequencia", dh = pre + "_dt_datahora",
                    emp = pre + "_cd_empresa", xml = pre + "_tx_xml", st = pre + "_cd_status";
  // Sequence and time are required, while the XML and the status are not, so a letter can be
  // stored before it has either. A column added here must exist in both letter tables under the
  // same ending, or the reads of one of the two documents fail.
  Classe(t, classe, tabela,
         {
             Chave("CODIGO", "Código", cd),
             Int("SEQUENCIA", "Sequência", seq, kReq),
             DataHora("DATAHORA", "Data e Hora", dh, kReq),
             Int("CODEMPRESA", "Cód. Empresa", emp),
             Memo("XML", "XML", xml),
             Int("STATUS", "Status", st),
         });
  // A second call for the same class adds to the fields above instead of starting a new class. The
  // letter's link to its document comes in this part, because its column and the joined table
  // differ between the CT-e and the CT-e OS.
  Classe(t, classe, tabela, documento);
}
// A letter's rows, one per corrected field, linked by `ligacao` (key: prefix, "_cd_", table).
void Correcoes(std::vector<TCampos>& t, std::string_view classe, std::string_view tabela, std::string_view p,
               std::string_view ligacao, std::string_view chave = {}) {
  // An owned copy of the prefix, needed for the concatenations below.
  const std::string pre(p);
  // An empty chave means the usual rule for the key's name: "cci" with "cte_carta_correcao_itens"
  // gives cci_cd_cte_carta_correcao_itens. A table whose key breaks the rule must pass the full
  // column name, which is then taken as it stands, without the prefix being added. As above, the
  // strings are named so that they last through the call.
  const std::string cd = chave.empty() ? pre + "_cd_" + std::string(tabela) : std::string(chave),
                    grupo = pre + "_ds_grupo", campo = pre + "_ds_campo", valor = pre + "_ds_valor",
                    numero = pre + "_cd_numero";
  // Each row gives the group, the field and the corrected value as text, so numbers and dates are
  // stored in VALOR already written out, within 100 characters. NUMERO is optional: it tells which
  // occurrence is meant when the group repeats in the document. CODCARTACORRECAO must hold the key
  // of a saved letter, so the letter is written before its rows.
  Classe(t, classe, tabela,
         {
             Chave("CODIGO", "Código", cd),
             Int("CODCARTACORRECAO", "Carta de Correção", ligacao, kReq),
             Txt("GRUPO", "Grupo", grupo, 20, kReq),
             Txt("CAMPO", "Campo", campo, 20, kReq),
             Txt("VALOR", "Valor", valor, 100, kReq),
             Int("NUMERO", "Número do Item", numero),
         });
}

// The IBS and the CBS of the reform (Lei Complementar 214/2025) a CT-e and a CT-e OS carry: the CST and
// classification of the service, and the base, rates, the classification's reductions, effective rates and
// values as the tax kernel computes them, with the document's total with them (vTotDFe). Rates are numbers,
// not money, as the ICMS's are. `p`: the table's column prefix.
void IbsCbs(std::vector<TCampos>& t, std::string_view classe, std::string_view tabela, std::string_view p) {
  // The owned prefix from which the column names below are made. It is a parameter of its own
  // because it can't be derived from the table: "cte" serves both for the CT-e, but the table
  // cteos uses "cto".
  const std::string c(p);
  // The column's text lives until Classe has copied the rows.
  auto taxa = [](std::string_view prop, std::string_view desc, std::string_view col) { return Num(prop, desc, col); };
  // The column names are temporaries that live until the end of this whole statement, and the
  // definitions only refer to them. The list must therefore stay inside the call: moved to a
  // variable first, it would hold references to destroyed strings. With the prefix "cto" the state
  // rate is read from cto_pc_ibsuf and the state value from cto_vl_ibsuf. No field here is marked
  // kReq, so a document without the two taxes can still be stored.
  Classe(t, classe, tabela,
         {
             Txt("CSTIBSCBS", "CST IBS/CBS", c + "_ds_cst_ibscbs", 3),
             Txt("CCLASSTRIB", "Classificação Tributária", c + "_ds_cclasstrib", 6),
             Dinheiro("VALORBCIBSCBS", "BC IBS/CBS", c + "_vl_bcibscbs"),
             taxa("ALIQUOTAIBSUF", "Alíquota IBS Estadual", c + "_pc_ibsuf"),
             taxa("PERCREDUCAOIBSUF", "Redução IBS Estadual", c + "_pc_redibsuf"),
             taxa("ALIQUOTAEFETIVAIBSUF", "Alíquota Efetiva IBS Estadual", c + "_pc_efetibsuf"),
             Dinheiro("VALORIBSUF", "IBS Estadual", c + "_vl_ibsuf"),
             taxa("ALIQUOTAIBSMUN", "Alíquota IBS Municipal", c + "_pc_ibsmun"),
             taxa("PERCREDUCAOIBSMUN", "Redução IBS Municipal", c + "_pc_redibsmun"),
             taxa("ALIQUOTAEFETIVAIBSMUN", "Alíquota Efetiva IBS Municipal", c + "_pc_efetibsmun"),
             Dinheiro("VALORIBSMUN", "IBS Municipal", c + "_vl_ibsmun"),
             Dinheiro("VALORIBS", "IBS", c + "_vl_ibs"),
             taxa("ALIQUOTACBS", "Alíquota CBS", c + "_pc_cbs"),
             taxa("PERCREDUCAOCBS", "Redução CBS", c + "_pc_redcbs"),
             taxa("ALIQUOTAEFETIVACBS", "Alíquota Efetiva CBS", c + "_pc_efetcbs"),
             Dinheiro("VALORCBS", "CBS", c + "_vl_cbs"),
             Dinheiro("VALORTOTALDFE", "Total com IBS/CBS", c + "_vl_totaldfe"),
         });
}

}  // namespace

// Adds the classes to t in the order of the calls. TCte is put together in three steps under one
// class name: its own columns with the display fields, the parties' fields and the IBS/CBS fields.
// CST, CSTPIS, CSTCOFINS and CODCFOP hold keys of the auxiliary tables, while the codes a document
// prints are read through them as CODIGOCST, CODIGOCSTPIS, CODIGOCSTCOFINS and CFOP; writing a
// printed code into one of the key fields would link the wrong row. The trip's fields are joined
// the other way round, as the trip holds the CT-e's key.
void MapeiaCTe(std::vector<TCampos>& t) {
  // The emission property is spelled as the CT-e screens spell it. The trips join its number.
  Classe(t, "TCte", "cte",
         {
             Chave("CODIGO", "Código", "cte_cd_cte"),
             Int("NUMERO", "Número", "cte_cd_nct", kReq),
             Txt("CHAVE", "Chave", "cte_ds_chave", 44),
             DataHora("DATAHORAEMISAO", "Emissão", "cte_dt_dhemi", kReq),
             Int("CHAVEACESSO", "CT-e Referenciado", "cte_cd_refcte"),
             Txt("CARACADDTRASNPORTE", "Característica do Serviço", "cte_ds_xcaracser", 15),
             Dinheiro("VALORFRETE", "Valor do Frete", "cte_vl_vfrete", kReq),
             Int("CODDESTINATARIO", "Destinatário", "cte_cd_dest"),
             Txt("CARACADDSERVICO", "Característica do Transporte", "cte_ds_xcaracad", 15),
             Num("ALIQUOTAICMS", "Alíquota ICMS", "cte_vl_picms", kReq),
             Dinheiro("BCICMS", "Base ICMS", "cte_vl_vbc", kReq),
             Int("CODEXPEDIDOR", "Expedidor", "cte_cd_exped"),
             Int("CODMUNINI", "Município Início", "cte_cd_cminini", kReq),
             Int("CODMUNFIM", "Município Fim", "cte_cd_cmunfim", kReq),
             Int("CODMUNENV", "Município Envio", "cte_cd_cmunenv", kReq),
             Int("CODRECEBEDOR", "Recebedor", "cte_cd_receb"),
             Int("CODREMETENTE", "Remetente", "cte_cd_rem"),
             Int("CODTOMADOR4", "Tomador", "cte_cd_codtoma"),
             Int("CODCSTORIGEM", "Origem", "cte_cd_cstorigem", kReq),
             Int("CST", "CST", "cte_cd_cst", kReq),
             Data("DATAINICIO", "Data Início", "cte_dt_dini"),
             Data("DATAFIM", "Data Fim", "cte_dt_dfim"),
             Txt("DETRETIRADA", "Detalhes da Retirada", "cte_ds_xdetretira", 160),
             Int("FORMAPAGAMENTO", "Forma de Pagamento", "cte_cd_forpag", kReq),
             Hora("HORAFINAL", "Hora Final", "cte_tm_hfim"),
             Hora("HORAINICIAL", "Hora Inicial", "cte_tm_hini"),
             Hora("HORAPROGRAMADA", "Hora Programada", "cte_tm_hprog"),
             Int("MODAL", "Modal", "cte_cd_modal", kReq),
             Int("MODELO", "Modelo", "cte_cd_mod", kReq),
             Txt("OBSGERAL", "Observações", "cte_ds_xobs", 2000),
             Num("PERCREDBC", "Redução BC", "cte_vl_predbc"),
             Int("SERIE", "Série", "cte_cd_serie", kReq),
             Int("TIPOCTE", "Tipo CT-e", "cte_cd_tpcte", kReq),
             Int("TIPODATAPERIODO", "Tipo Data", "cte_cd_tpper", kReq),
             Int("TIPOHORA", "Tipo Hora", "cte_cd_tphor"),
             Int("TIPOSERVICO", "Tipo Serviço", "cte_cd_tpserv", kReq),
             Int("TOMADORSERVICO", "Tomador do Serviço", "cte_cd_toma", kReq),
             Dinheiro("VALORCREDITO", "Crédito ICMS", "cte_vl_vcred"),
             Dinheiro("VALORICMS", "ICMS", "cte_vl_vicms", kReq),
             Dinheiro("VALORRECEBER", "Valor a Receber", "cte_vl_vrec", kReq),
             Dinheiro("VALORTOTAL", "Valor Total", "cte_vl_vtprest", kReq),
             Int("CODEMPRESA", "Cód. Empresa", "cte_cd_empresa", kReq),
             Txt("PRODUTOPREDOMINANTE", "Produto Predominante", "cte_ds_propred", 60, kReq),
             Txt("OUTRASINFCARGA", "Outras Características", "cte_ds_xoutcat", 30),
             Int("RESPONSAVELSEGURO", "Responsável pelo Seguro", "cte_cd_respseg"),
             Txt("SEGURADORA", "Seguradora", "cte_ds_xseg", 30),
             Txt("NUMAPOLICE", "Apólice", "cte_ds_napol", 20),
             Txt("NUMAVERBACAO", "Averbação", "cte_ds_naver", 20),
             Num("VALORCARGA", "Valor da Carga", "cte_vl_vcarga", 0, teDinheiro),
             Num("PESOTOTAL", "Peso Total", "cte_vl_qcarga"),
             Txt("CIOT", "CIOT", "cte_ds_ciot", 12),
             Int("LOTA", "Lotação", "cte_cd_lota"),
             Memo("XML", "XML", "cte_tx_xml"),
             Txt("STATUS", "Status", "cte_fl_status", 1),
             Int("NUMCTEVINCULADO", "CT-e Vinculado", "cte_cd_cte_vinculado"),
             Txt("JUSTCONTIGENCIA", "Justificativa da Contingência", "cte_ds_xjust", 256),
             DataHora("DATAHORACONT", "Entrada em Contingência", "cte_dt_dhcont"),
             Int("CTESUBSTITUIDO", "Substituído", "cte_fl_substituido"),
             Int("CODINFCONTRIBUINTE", "Inf. Contribuinte", "cte_cd_cod_info_contribuinte"),
             Txt("CHAVECTEANULACAO", "CT-e Anulado", "cte_ds_refcteanu", 44),
             Int("CODCFOP", "CFOP", "cte_cd_cfop", kReq),
             Int("CSTPIS", "CST PIS", "cte_cd_cstpis"),
             Int("CSTCOFINS", "CST COFINS", "cte_cd_cstcofins"),
             Num("VALORPIS", "PIS", "cte_vl_pis", 0, teDinheiro),
             Num("VALORCOFINS", "COFINS", "cte_vl_cofins", 0, teDinheiro),
             Num("ALIQUOTAPIS", "Alíquota PIS", "cte_vl_aliquotapis"),
             Num("ALIQUOTACOFINS", "Alíquota COFINS", "cte_vl_aliquotacofins"),
             Num("BASEPIS", "Base PIS", "cte_vl_bcpis", 0, teDinheiro),
             Num("BASECOFINS", "Base COFINS", "cte_vl_bccofins", 0, teDinheiro),
             Int("AMBIENTE", "Ambiente", "cte_fl_ambiente"),
             Num("VALORAVERBACAO", "Valor da Averbação", "cte_vl_valoraverbacao", 0, teDinheiro),
             Txt("RECIBO", "Recibo", "cte_ds_recibocte", 15),
             Txt("PROTOCOLO", "Protocolo", "cte_ds_protocolocte", 15),
             Memo("XMLEVENTO", "XML Evento", "cte_tx_xmlevento"),
             Txt("JUSTIFICATIVACANCELAMENTO", "Justificativa do Cancelamento", "cte_ds_justificativacancelamento", 255),
             Int("INDIETOMADOR", "Indicador IE Tomador", "cte_cd_indietomador"),
             Int("CODENDERECOEXPEDIDOR", "Endereço Expedidor", "cte_cd_end_exped"),
             Int("CODENDERECORECEBEDOR", "Endereço Recebedor", "cte_cd_end_receb"),
             Int("CODENDERECOREMETENTE", "Endereço Remetente", "cte_cd_end_rem"),
             Int("CODENDERECOTOMADOR4", "Endereço Tomador", "cte_cd_end_toma"),
             Int("CODENDERECODESTINATARIO", "Endereço Destinatário", "cte_cd_end_dest"),
             Num("VALORBCUFFIM", "Base UF Fim", "cte_vl_valorbcuffim", 0, teDinheiro),
             Num("PERCENTFCPUFFIM", "% FCP UF Fim", "cte_vl_percentfcpuffim"),
             Num("PERCENTICMSUFFIM", "% ICMS UF Fim", "cte_vl_percenticmsuffim"),
             Num("PERCENTICMSINTER", "% ICMS Interestadual", "cte_vl_percenticmsinter"),
             Num("PERCENTICMSINTERPART", "% Partilha", "cte_vl_percenticmsinterpart"),
             Num("VALORFCPUFFIM", "FCP UF Fim", "cte_vl_valorfcpuffim", 0, teDinheiro),
             Num("VALORICMSUFFIM", "ICMS UF Fim", "cte_vl_valoricmsuffim", 0, teDinheiro),
             Num("VALORICMSINICIO", "ICMS UF Início", "cte_vl_valoricmsufinicio", 0, teDinheiro),
             Int("CODIGONUMERICOCTE", "Código Numérico", "cte_cd_cct"),
             Txt("SIMPLESNACIONAL", "Simples Nacional", "cte_fl_cstsimplesnacional", 1),
             Num("BCICMSSTRETIDO", "Base ICMS ST Retido", "cte_vl_valorbcstretido", 0, teDinheiro),
             Num("VALORICMSSTRETIDO", "ICMS ST Retido", "cte_vl_icmsstretido", 0, teDinheiro),
             Num("PERICMSSTRETIDO", "% ICMS ST Retido", "cte_vl_percentstretido"),
             SimNao("INDALTERATOMADOR", "Altera Tomador", "cte_fl_ind_alt_tomador"),
             Txt("VERSAOPROC", "Versão do Aplicativo", "cte_ds_verproc", 20),
             SimNao("REMOVEICMSBCPISCOFINS", "Remove ICMS da Base PIS/COFINS", "cte_fl_remove_icms_bc_pis_cofins"),
             SimNao("FATURADO", "Faturado", "cte_fl_faturado"),
             // Display fields.
             Ligado(Txt("CODIGOCST", "CST", "cst_ds_cst", 2), "auxiliares.cst", "cte_cd_cst", "cst_cd_cst"),
             Ligado(Txt("CFOP", "CFOP", "cfo_ds_cfop", 5), "auxiliares.cfop", "cte_cd_cfop", "cfo_cd_cfop"),
             Ligado(Txt("DESCRICAOCFOP", "Descrição CFOP", "cfo_ds_descricao", 500), "auxiliares.cfop", "cte_cd_cfop",
                    "cfo_cd_cfop"),
             Ligado(Txt("CODIGOCSTPIS", "CST PIS", "cpi_ds_cstpis", 2), "auxiliares.cstpis", "cte_cd_cstpis",
                    "cpi_cd_cstpis"),
             Ligado(Txt("CODIGOCSTCOFINS", "CST COFINS", "cco_ds_cstcofins", 2), "auxiliares.cstcofins",
                    "cte_cd_cstcofins", "cco_cd_cstcofins"),
             Ligado(Txt("NOMEMUNINI", "Município Início", "mun_ds_municipio", 60), "auxiliares.municipio",
                    "cte_cd_cminini", "mun_cd_municipio"),
             Ligado(Txt("UFMUNINI", "UF Início", "mun_ds_uf", 2), "auxiliares.municipio", "cte_cd_cminini",
                    "mun_cd_municipio"),
             Ligado(Txt("NOMEMUNFIM", "Município Fim", "mun_ds_municipio", 60), "auxiliares.municipio",
                    "cte_cd_cmunfim", "mun_cd_municipio"),
             Ligado(Txt("UFMUNFIM", "UF Fim", "mun_ds_uf", 2), "auxiliares.municipio", "cte_cd_cmunfim",
                    "mun_cd_municipio"),
             // The linked CT-e is a row of this same table: named with its schema, it is joined
             // rather than read from the CT-e's own row.
             Ligado(Txt("CHAVECTEVINCULADO", "Chave CT-e Vinculado", "cte_ds_chave", 44), "public.cte",
                    "cte_cd_cte_vinculado", "cte_cd_cte"),
             Ligado(Int("NUMEROCTEVINCULADO", "Número CT-e Vinculado", "cte_cd_nct"), "public.cte",
                    "cte_cd_cte_vinculado", "cte_cd_cte"),
             Ligado2(Int("NUMEROCTESUBSTITUTO", "Número CT-e Substituído", "cte_cd_nct"), "cte_info_contribuinte",
                     "cte_cd_cte", "icc_cd_cte", "cte", "icc_cd_cte_susbstituicao", "cte_cd_cte"),
             Ligado(Int("CODCONTROLEVIAGENS", "Viagem", "con_cd_controleviagens"), "controleviagens", "cte_cd_cte",
                    "con_cd_codigo_cte"),
             Ligado(Int("NUMEROCONTROLEVIAGENS", "Número da Viagem", "con_cd_codigo_externo"), "controleviagens",
                    "cte_cd_cte", "con_cd_codigo_cte"),
             Ligado(Num("PERCENTVALORFRETEREMETENTE", "% Frete Remetente", "cli_vl_percent_valor_frete"), "cliente",
                    "cte_cd_rem", "cli_cd_pessoa"),
             Ligado(Num("PERCENTVALORFRETEDESTINATARIO", "% Frete Destinatário", "cli_vl_percent_valor_frete"),
                    "cliente", "cte_cd_dest", "cli_cd_pessoa"),
         });
  // Extends the TCte class mapped just above. The columns it joins from, such as cte_cd_rem, are
  // the ones that block maps as CODREMETENTE and its like, so a renamed person column has to be
  // changed in both places.
  Partes(t);
  // The last part of TCte. Table and prefix are the same word here, which is not so for the CT-e
  // OS further down.
  IbsCbs(t, "TCte", "cte", "cte");

  // ---- the CT-e's lists ----
  Classe(t, "TCTeNf", "cte_nf",
         {
             ChaveDoBanco("cnf_cd_ctnf"),
             Int("CODCTE", "CT-e", "cnf_cd_ct", kReq),
             Txt("NUMEROROMANEIO", "Romaneio", "cnf_ds_romaneio", 20),
             Txt("NUMEROPEDIDO", "Pedido", "cnf_ds_pedido", 20),
             Int("MODELO", "Modelo", "cnf_cd_modelo"),
             Txt("SERIE", "Série", "cnf_ds_serie", 3, kReq),
             Txt("NUMERONF", "Número", "cnf_ds_numero", 20, kReq),
             Data("DATAEMISSAO", "Emissão", "cnf_dt_emissao", kReq),
             Dinheiro("VALORBC", "Base ICMS", "cnf_vl_bcicms"),
             Dinheiro("VALORICMS", "ICMS", "cnf_vl_totalicms"),
             Dinheiro("VALORBCST", "Base ICMS ST", "cnf_vl_bcst"),
             Dinheiro("VALORICMST", "ICMS ST", "cnf_vl_totalst"),
             Dinheiro("VALORPRODUTOS", "Total dos Produtos", "cnf_vl_totalprodutos", kReq),
             Dinheiro("VALORTOTAL", "Total da Nota", "cnf_vl_totalnf", kReq),
             Int("CODCFOP", "CFOP", "cnf_cd_cfop", kReq),
             Ligado(Txt("CFOP", "CFOP", "cfo_ds_cfop", 5), "auxiliares.cfop", "cnf_cd_cfop", "cfo_cd_cfop"),
             Tres(Num("PESO", "Peso", "cnf_vl_peso")),
             Int("PINSUFRAMA", "PIN SUFRAMA", "cnf_vl_pinsuframa"),
         });
  // An NF-e is identified by its 44-digit access key, so the row has no series, number or issue
  // date, unlike TCTeNf, where those are required. The total is optional here and required there.
  // PINSUFRAMA also has a differently formed column in each of the two tables, so the definitions
  // can't be shared.
  Classe(t, "TCTeNFe", "cte_nfe",
         {
             ChaveDoBanco("cfe_cd_cnfe"),
             Txt("CHAVENFE", "Chave NF-e", "cfe_ds_chave", 44, kReq),
             Dinheiro("VALORTOTAL", "Total da Nota", "cfe_vl_totalnf"),
             Tres(Num("PESO", "Peso", "cfe_vl_peso")),
             Int("CODCTE", "CT-e", "cfe_cd_cte", kReq),
             Int("PINSUFRAMA", "PIN SUFRAMA", "cfe_cd_pinsuframa"),
             Data("DATAPREVISTA", "Entrega Prevista", "cfe_dt_prevista"),
         });
  // For carried goods covered by neither kind of note above. Only the link and the document type
  // are required, since what else is known depends on the type. SERIE and SUBSERIE are integers
  // here although their columns are named like text ones; in TCTeNf the series is a
  // three-character text, so a value moved between the lists needs converting.
  Classe(t, "TCTeNFOutros", "cte_nfoutros",
         {
             ChaveDoBanco("cno_cd_ctno"),
             Int("CODCTE", "CT-e", "cno_cd_cte", kReq),
             Int("TIPODOCUMENTO", "Tipo de Documento", "cno_cd_documento", kReq),
             Int("SERIE", "Série", "cno_ds_serie"),
             Int("SUBSERIE", "Subsérie", "cno_ds_subserie"),
             Txt("NUMERO", "Número", "cno_ds_numero", 20),
             Data("DATAEMISSAO", "Emissão", "cno_dt_emissao"),
             Txt("DESCRICAO", "Descrição", "cno_ds_descricao", 100),
             Tres(Num("PESO", "Peso", "cno_vl_peso")),
             Dinheiro("VALORTOTAL", "Valor Total", "cno_vl_totalnf"),
         });
  // The named components that make up the freight price, one row each. The amount's column is
  // des_fl_valor: elsewhere "fl" marks flags and status letters, but this one holds money and is
  // shown with teDinheiro.
  Classe(t, "TCTeDespesa", "cte_despesa",
         {
             ChaveDoBanco("des_cd_despesa_cte"),
             Txt("NOME", "Componente", "des_ds_nome", 60, kReq),
             Num("VALOR", "Valor", "des_fl_valor", kReq, teDinheiro),
             Int("CODCTE", "CT-e", "des_cd_cte", kReq),
         });
  // A CT-e can state its cargo in several measures, one row each, so quantities of different rows
  // can't be added up without looking at UNIDADE. CODCTE is not marked kReq here, unlike in the
  // other lists that hang directly from the CT-e. A row saved without it is therefore not stopped
  // by that mark, and no CT-e's list would show it.
  Classe(t, "TCTeQuantidadeCarga", "cte_quantidade_carga",
         {
             ChaveDoBanco("qtc_cd_cte_quantidade_carga"),
             Num("QUANTIDADE", "Quantidade", "qtc_vl_quant", kReq),
             Int("UNIDADE", "Unidade", "qtc_cd_unid", kReq),
             Txt("TIPOMEDIDA", "Tipo de Medida", "qtc_ds_tipo", 20),
             Int("CODCTE", "CT-e", "qtc_cd_cte"),
         });
  // One class serves both paper and electronic earlier documents: an electronic one is named by
  // CHAVECTE, a paper one by type, number, series and date. All of these are optional, so the
  // mapping does not ensure that either set is complete. The issuer's fields all start from
  // ctd_cd_codigoemissor. CNPJ and CPF come from different tables, and TIPOPESSOA gives the kind
  // of person they belong to.
  Classe(t, "TCTeDocumentosAnteriores", "cte_doc_anteriores",
         {
             ChaveDoBanco("ctd_cd_ctd"),
             Int("CODCTE", "CT-e", "ctd_cd_codigocte", kReq),
             Int("TIPODOCUMENTO", "Tipo de Documento", "ctd_cd_tipodocumento"),
             Txt("DESCRICAOOUTROS", "Descrição", "ctd_ds_descricaooutros", 100),
             Txt("NUMERO", "Número", "ctd_ds_numerodoc", 20),
             Int("SERIE", "Série", "ctd_ds_serie"),
             Int("SUBSERIE", "Subsérie", "ctd_ds_subserie"),
             Data("DATAEMISSAO", "Emissão", "ctd_dt_emissao"),
             Txt("CHAVECTE", "Chave CT-e", "ctd_ds_chavecte", 44),
             Int("CODEMISSOR", "Emissor", "ctd_cd_codigoemissor"),
             Ligado(Int("CODIGOEXTERNO", "Cód. Emissor", "pes_cd_codigo_externo"), "pessoa", "ctd_cd_codigoemissor",
                    "pes_cd_pessoa"),
             Ligado(Txt("NOMEEMISSOR", "Emissor", "pes_ds_nome", 60), "pessoa", "ctd_cd_codigoemissor",
                    "pes_cd_pessoa"),
             Ligado(Txt("TIPOPESSOA", "Tipo Pessoa", "pes_fl_tipopessoa", 1), "pessoa", "ctd_cd_codigoemissor",
                    "pes_cd_pessoa"),
             Ligado(Txt("CNPJEMISSOR", "CNPJ Emissor", "pju_ds_cnpj", 20), "pessoa_juridica", "ctd_cd_codigoemissor",
                    "pju_cd_pessoa"),
             Ligado(Txt("IEEMISSOR", "IE Emissor", "pju_ds_inscricaoestadual", 20), "pessoa_juridica",
                    "ctd_cd_codigoemissor", "pju_cd_pessoa"),
             Ligado(Txt("CPFEMISSOR", "CPF Emissor", "pfi_ds_cpf", 15), "pessoa_fisica", "ctd_cd_codigoemissor",
                    "pfi_cd_pessoa"),
             Ligado(Txt("UFEMISSOR", "UF Emissor", "uf", 2), "pessoaenderecoprincipal", "ctd_cd_codigoemissor",
                    "codigopessoa"),
         });
  // Ties a substituting CT-e to the one it replaces: CODCTE is the owner of the row, and
  // icc_cd_cte_susbstituicao holds the replaced one. TCte follows the same row in two steps for
  // NUMEROCTESUBSTITUTO: from its own key to icc_cd_cte, then from icc_cd_cte_susbstituicao to
  // that CT-e's number. The column's spelling must stay the same in all these places, as it is the
  // name in the database.
  Classe(t, "TCTeInfoContribuinte", "cte_info_contribuinte",
         {
             ChaveDoBanco("icc_cd_info_contribuinte"),
             Txt("CHAVENF", "NF-e do Tomador", "icc_ds_refnfe", 44),
             Txt("CHAVECTE", "CT-e do Tomador", "icc_ds_refcte", 44),
             Int("CODCTE", "CT-e", "icc_cd_cte", kReq),
             Int("CODCTESUBSTITUTO", "CT-e Substituído", "icc_cd_cte_susbstituicao", kReq),
             Ligado(Txt("CHAVECTESUBSTITUTO", "Chave CT-e Substituído", "cte_ds_chave", 44), "cte",
                    "icc_cd_cte_susbstituicao", "cte_cd_cte"),
         });
  // A driver is a row of pessoa, so ctm_cd_motorista holds a person key. The external code and the
  // name are read through it and not stored here. CODIGOEXTERNO is the number users know and must
  // not be written into CODMOTORISTA.
  Classe(t, "TCteMotorista", "cte_motorista",
         {
             ChaveDoBanco("ctm_cd_cte_motorista"),
             Int("CODCTE", "CT-e", "ctm_cd_cte", kReq),
             Int("CODMOTORISTA", "Motorista", "ctm_cd_motorista", kReq),
             Ligado(Int("CODIGOEXTERNO", "Cód. Motorista", "pes_cd_codigo_externo"), "pessoa", "ctm_cd_motorista",
                    "pes_cd_pessoa"),
             Ligado(Txt("NOMEMOTORISTA", "Motorista", "pes_ds_nome", 60), "pessoa", "ctm_cd_motorista",
                    "pes_cd_pessoa"),
         });
  // One row per vehicle of the CT-e, with PRINCIPAL telling the main one from the others. It is
  // required and mapped as a one-character text rather than with SimNao, so code that fills it has
  // to assign the letter itself. Nothing in the mapping limits a CT-e to one main vehicle.
  Classe(t, "TCteVeiculo", "cte_veiculo",
         {
             ChaveDoBanco("ctv_cd_cte_veiculo"),
             Int("CODVEICULO", "Veículo", "ctv_cd_veiculo", kReq),
             Int("CODCTE", "CT-e", "ctv_cd_cte", kReq),
             Txt("PRINCIPAL", "Principal", "ctv_fl_principal", 1, kReq),
             Ligado(Int("CODIGOEXTERNO", "Cód. Veículo", "vei_cd_codigo_externo"), "veiculo", "ctv_cd_veiculo",
                    "vei_cd_veiculo"),
             Ligado(Txt("PLACA", "Placa", "vei_ds_placa", 10, 0, tePlaca), "veiculo", "ctv_cd_veiculo",
                    "vei_cd_veiculo"),
             Ligado(Txt("DESCRICAO", "Descrição", "vei_ds_descricao", 50), "veiculo", "ctv_cd_veiculo",
                    "vei_cd_veiculo"),
         });

  // ---- the waterway tree: vessel, its barges and containers, each container's documents and seals ----
  Classe(t, "TCTeAquaviario", "cte_aqua",
         {
             ChaveDoBanco("caq_cd_caq"),
             Int("CODCTE", "CT-e", "caq_cd_cte", kReq),
             Num("VALORBCAFRMM", "Base AFRMM", "caq_vl_bcafrmm", kReq, teDinheiro),
             Num("VALORAFRMM", "AFRMM", "caq_vl_afrmm", kReq, teDinheiro),
             Txt("NAVIO", "Navio", "caq_ds_navio", 60, kReq),
             Txt("NUMEROVIAGEM", "Número da Viagem", "caq_ds_numero_viagem", 10),
             Txt("DIRECAO", "Direção", "caq_fl_direcao", 1, kReq),
             Txt("IRIN", "IRIN", "caq_ds_irin", 10, kReq),
             Int("TIPONAVEGACAO", "Tipo de Navegação", "caq_cd_tipo_navegacao", kReq),
         });
  // The levels below the vessel find their CT-e through it, so the CT-e's read filters them by CODCTE.
  const Def cteDoNavio = Ligado(Int("CODCTE", "CT-e", "caq_cd_cte"), "cte_aqua", "cab_cd_cte_aqua", "caq_cd_caq");
  // CODCTE is not a column of the barge but is read through its vessel. A barge with
  // cab_cd_cte_aqua 7 finds the cte_aqua row whose caq_cd_caq is 7; if that row has caq_cd_cte
  // 120, the barge's CODCTE is 120. A barge is thus moved to another CT-e by changing CODCTEAQUA,
  // not CODCTE.
  Classe(t, "TCTeAquaviarioBalsa", "cte_aqua_balsa",
         {
             ChaveDoBanco("cab_cd_cab"),
             Int("CODCTEAQUA", "Navio", "cab_cd_cte_aqua", kReq),
             Txt("BALSA", "Balsa", "cad_ds_balsa", 60, kReq),
             cteDoNavio,
         });
  // The container also hangs directly from the vessel, so it can start from a copy of the barge's
  // definition. The copy is needed because the original is const and the barge's class keeps using
  // its own column.
  Def cteDoContainer = cteDoNavio;
  // Only the near side of the join changes. The joined table cte_aqua, its key caq_cd_caq and the
  // value read are the same for both, and without this line the container's read would look for
  // cab_cd_cte_aqua, a column of the barge table.
  cteDoContainer.fk = "cac_cd_cte_aqua";
  // CONTROLE ties a container's documents and seals to it before any of them has a key.
  Classe(t, "TCTeAquaviarioContainer", "cte_aqua_container",
         {
             ChaveDoBanco("cac_cd_cac"),
             Int("CODCTEAQUA", "Navio", "cac_cd_cte_aqua", kReq),
             Txt("IDENTIFICACAOCONTAINER", "Identificação do Contêiner", "cac_ds_ident_contaneiner", 20, kReq),
             Int("CONTROLE", "Controle", "cac_cd_controle", kChave | kReq),
             cteDoContainer,
         });
  // Documents and seals lie one level lower and need two joins: from their own container column to
  // the container, then to the vessel, which holds the CT-e. A seal with container 3, whose row
  // has cac_cd_cte_aqua 7, reaches vessel 7 and takes that row's caq_cd_cte. The definition refers
  // to the text of fk, so callers pass literals, which last for the whole run.
  auto cteDaCarga = [](std::string_view fk) {
    return Ligado2(Int("CODCTE", "CT-e", "caq_cd_cte"), "cte_aqua_container", fk, "cac_cd_cac", "cte_aqua",
                   "cac_cd_cte_aqua", "caq_cd_caq");
  };
  // A document is given by its access key or by series and number; all three are optional, and the
  // required TIPONOTA says which kind it is. CONTROLE has to repeat the value of its container's
  // CONTROLE. When a new tree is saved, the container gets its database key first, and
  // CODCTEAQUACONTAINER is then filled for the rows with the same CONTROLE.
  Classe(t, "TCTeAquaviarioContainerDoc", "cte_aqua_container_infdoc",
         {
             ChaveDoBanco("ccn_cd_ccn"),
             Int("CODCTEAQUACONTAINER", "Contêiner", "ccn_cd_cte_aqua_container", kReq),
             Int("TIPONOTA", "Tipo de Nota", "ccn_cd_tipo_nota", kReq),
             Int("SERIE", "Série", "ccn_cd_serie"),
             Txt("NUMERODOCUMENTO", "Número do Documento", "ccn_ds_numero_documento", 20),
             Txt("CHAVE", "Chave NF-e", "cce_ds_chave", 44),
             Num("UNIDADERATEADA", "Unidade Rateada", "ccn_vl_unidade_rateada"),
             Int("CONTROLE", "Controle", "ccn_cd_controle", kChave | kReq),
             cteDaCarga("ccn_cd_cte_aqua_container"),
         });
  // Seals follow the same pattern as the container's documents: linked by CONTROLE while the tree
  // is new, by CODCTEAQUACONTAINER once it is stored, and filtered by the CODCTE found through
  // container and vessel. A container with several seals has one row for each.
  Classe(t, "TCTeAquaviarioContainerLacre", "cte_aqua_container_lacre",
         {
             ChaveDoBanco("ccl_cd_ccl"),
             Int("CODCTEAQUACONTAINER", "Contêiner", "ccl_cd_cte_aqua_container", kReq),
             Txt("LACRE", "Lacre", "ccl_ds_lacre", 20, kReq),
             Int("CONTROLE", "Controle", "ccl_cd_controle", kChave | kReq),
             cteDaCarga("ccl_cd_cte_aqua_container"),
         });

  // The voided numbers keep the columns their first shape had: an earlier server file gave the key
  // column its sequence by that name.
  Classe(t, "TCteInutilizado", "cte_inutilizado",
         {
             Chave("CODIGO", "Código", "cti_cd_cte_inutilizado"),
             Int("CODIGOCTE", "Número", "cti_cd_numero", kReq),
             Int("SERIECTE", "Série", "cti_cd_serie", kReq),
             Int("CODEMPRESA", "Cód. Empresa", "cti_cd_empresa"),
             DataHora("DATA", "Data", "cti_dt_dhinu"),
             Int("AMBIENTE", "Ambiente", "cti_cd_ambiente"),
         });
  // ---- the freight bill (DOCCOB) of a sender's invoiced CT-e to a recipient, and the CT-e it bills ----
  // The number users know it by is the server's, per company; a CT-e is billed by one record only.
  Classe(t, "TDoccob", "doccob",
         {
             Chave("CODIGO", "Código", "doc_cd_doccob"),
             Int("CODEMPRESA", "Empresa", "doc_cd_empresa", kReq),
             Int("CODIGOEXTERNO", "Número", "doc_cd_codigo_externo"),
             Txt("DESCRICAO", "Descrição", "doc_ds_descricao", 60, kReq),
             Data("DATAEMISSAO", "Data Emissão", "doc_dt_data_emissao", kReq),
             Hora("HORAEMISSAO", "Hora Emissão", "doc_tm_hora_emissao"),
             Int("CODREMETENTE", "Remetente", "doc_cd_remetente", kReq),
             Ligado(Int("CODEXREMETENTE", "Código Remetente", "pes_cd_codigo_externo"), "pessoa", "doc_cd_remetente",
                    "pes_cd_pessoa"),
             Ligado(Txt("NOMEREMETENTE", "Nome Remetente", "pes_ds_nome", 60), "pessoa", "doc_cd_remetente",
                    "pes_cd_pessoa"),
             Int("CODDESTINATARIO", "Destinatário", "doc_cd_destinatario", kReq),
             Ligado(Int("CODEXDESTINATARIO", "Código Destinatário", "pes_cd_codigo_externo"), "pessoa",
                    "doc_cd_destinatario", "pes_cd_pessoa"),
             Ligado(Txt("NOMEDESTINATARIO", "Nome Destinatário", "pes_ds_nome", 60), "pessoa", "doc_cd_destinatario",
                    "pes_cd_pessoa"),
             // Drawn by the server when the bill is saved without one.
             Txt("IDENTIFICACAO", "Identificação", "doc_ds_identificacao", 14),
             Num("QUANTTOTALCTE", "Quantidade de CT-e", "doc_vl_quantidade_total_cte", kReq),
             Num("VALORTOTALCTE", "Valor Total dos CT-e", "doc_vl_valor_total_cte", kReq, teDinheiro),
             Int("USUARIO", "Usuário", "doc_cd_usuario"),
             Ligado(Txt("EMAILDESTINATARIO", "E-mail Destinatário", "pes_ds_email", 60), "pessoa",
                    "doc_cd_destinatario", "pes_cd_pessoa"),
         });
  // The CT-e's number, access key and value are read through dct_cd_cte, so they follow the CT-e
  // and are not copies made at billing time. The value is the CT-e's total, cte_vl_vtprest, and
  // not its amount receivable, cte_vl_vrec. The bill's QUANTTOTALCTE and VALORTOTALCTE are stored
  // columns that this mapping does not sum, so code that adds or drops a row here has to keep them
  // in step.
  Classe(t, "TDoccobCte", "doccob_cte",
         {
             Chave("CODIGO", "Código", "dct_cd_doccob_cte"),
             Int("CODDOCCOB", "Doccob", "dct_cd_doccob", kReq),
             Int("CODCTE", "CT-e", "dct_cd_cte", kReq),
             Ligado(Int("NUMEROCTE", "Número CT-e", "cte_cd_nct"), "cte", "dct_cd_cte", "cte_cd_cte"),
             Ligado(Txt("CHAVECTE", "Chave CT-e", "cte_ds_chave", 44), "cte", "dct_cd_cte", "cte_cd_cte"),
             Ligado(Num("VALORTOTAL", "Valor Total", "cte_vl_vtprest", 0, teDinheiro), "cte", "dct_cd_cte",
                    "cte_cd_cte"),
         });
  // ---- the CT-e OS (passengers, valuables, excess baggage) with its lists and voided numbers ----
  Classe(t, "TCTeOS", "cteos",
         {
             Chave("CODIGO", "Código", "cto_cd_cto"),
             Int("NUMERO", "Número", "cto_cd_numero", kReq),
             Txt("CHAVE", "Chave", "cto_ds_chave", 44),
             DataHora("DATAHORAEMISAO", "Emissão", "cto_dt_dhemi", kReq),
             Int("CODMUNINI", "Município Início", "cto_cd_municipioinicial", kReq),
             Int("CODMUNFIM", "Município Fim", "cto_cd_municipiofim", kReq),
             Int("MODELO", "Modelo", "cto_cd_modelo", kReq),
             Txt("OBSGERAL", "Observações", "cto_ds_observacao", 2000),
             Txt("SERIE", "Série", "cto_ds_serie", 3, kReq),
             Int("TIPOCTE", "Tipo CT-e", "cto_cd_tipocte", kReq),
             Int("TIPOSERVICO", "Tipo Serviço", "cto_cd_tiposervico", kReq),
             Int("CODTOMADOR", "Tomador", "cto_cd_tomador", kReq),
             Dinheiro("VALORFRETE", "Valor do Frete", "cto_vl_valorfrete", kReq),
             Int("CODCSTORIGEM", "Origem", "cto_cd_cstorigem", kReq),
             Int("CST", "CST", "cto_cd_cst", kReq),
             Num("ALIQUOTAICMS", "Alíquota ICMS", "cto_vl_aliquotaicms", kReq),
             Dinheiro("BCICMS", "Base ICMS", "cto_vl_basecalculoicms", kReq),
             Dinheiro("VALORICMS", "ICMS", "cto_vl_icms", kReq),
             Int("CODCFOP", "CFOP", "cto_cd_cfop", kReq),
             Int("CSTPIS", "CST PIS", "cto_cd_cstpis"),
             Int("CSTCOFINS", "CST COFINS", "cto_cd_cstcofins"),
             Num("VALORPIS", "PIS", "cto_vl_pis", 0, teDinheiro),
             Num("VALORCOFINS", "COFINS", "cto_vl_cofins", 0, teDinheiro),
             Num("ALIQUOTAPIS", "Alíquota PIS", "cto_vl_aliquotapis"),
             Num("ALIQUOTACOFINS", "Alíquota COFINS", "cto_vl_aliquotacofins"),
             Num("BASEPIS", "Base PIS", "cto_vl_basecalculepis", 0, teDinheiro),
             Num("BASECOFINS", "Base COFINS", "cto_vl_basecalculecofins", 0, teDinheiro),
             Dinheiro("VALORRECEBER", "Valor a Receber", "cto_vl_receber", kReq),
             Dinheiro("VALORTOTAL", "Valor Total", "cto_vl_total", kReq),
             Int("CODEMPRESA", "Cód. Empresa", "cto_cd_empresa", kReq),
             Int("RESPONSAVELSEGURO", "Responsável pelo Seguro", "cto_cd_responsavelseguro"),
             Txt("SEGURADORA", "Seguradora", "cto_ds_seguro", 30),
             Txt("NUMAPOLICE", "Apólice", "cto_ds_numeroapolice", 20),
             Int("CODVEICULO", "Veículo", "cto_cd_veiculo"),
             Txt("SERVICO", "Serviço", "cto_ds_servico", 60),
             Num("ALIQUOTAINSS", "Alíquota INSS", "cto_vl_aliquotainss"),
             Num("VALORINSS", "INSS", "cto_vl_inss", 0, teDinheiro),
             Num("QUANTIDADE", "Quantidade", "cto_vl_quantidade"),
             Memo("XML", "XML", "cto_tx_xml"),
             Txt("STATUS", "Status", "cto_fl_status", 1),
             Txt("JUSTCONTIGENCIA", "Justificativa da Contingência", "cto_ds_xjust", 256),
             DataHora("DATAHORACONT", "Entrada em Contingência", "cto_dt_dhcont"),
             Int("CTESUBSTITUIDO", "Substituído", "cto_fl_substituido"),
             Txt("CHAVECTEANULACAO", "CT-e OS Anulado", "cto_ds_refcteanu", 44),
             Txt("CHAVECTEVINCULADO", "CT-e OS Vinculado", "cto_ds_chavevinculado", 44),
             Int("AMBIENTE", "Ambiente", "cto_fl_ambiente"),
             Num("VALORIMPOSTOFEDERAL", "Imposto Federal", "cto_vl_impostofederal", 0, teDinheiro),
             Num("VALORIMPOSTOESTADUAL", "Imposto Estadual", "cto_vl_impostoestadual", 0, teDinheiro),
             DataHora("DATAHORAVIAGEM", "Data e Hora da Viagem", "cto_ts_dhviagem", kReq),
             Int("TIPOFRETAMENTO", "Tipo de Fretamento", "cto_cd_tipofretamento", kReq),
             Txt("RECIBO", "Recibo", "cto_ds_recibocte", 15),
             Txt("PROTOCOLO", "Protocolo", "cto_ds_protocolocte", 15),
             Memo("XMLEVENTO", "XML Evento", "cto_tx_xmlevento"),
             Txt("JUSTIFICATIVACANCELAMENTO", "Justificativa do Cancelamento", "cto_ds_justificativacancelamento", 255),
             Int("CODIGONUMERICOCTE", "Código Numérico", "cto_cd_cct"),
             Txt("VERSAOPROC", "Versão do Aplicativo", "cto_ds_verproc", 20),
             SimNao("REMOVEICMSBCPISCOFINS", "Remove ICMS da Base PIS/COFINS", "cto_fl_remove_icms_bc_pis_cofins"),
             // Display fields.
             Ligado(Txt("NOMETOMADOR", "Tomador", "pes_ds_nome", 60), "pessoa", "cto_cd_tomador", "pes_cd_pessoa"),
             Ligado(Int("CODEXTOMADOR", "Cód. Tomador", "pes_cd_codigo_externo"), "pessoa", "cto_cd_tomador",
                    "pes_cd_pessoa"),
             Ligado(Txt("CODIGOCST", "CST", "cst_ds_cst", 2), "auxiliares.cst", "cto_cd_cst", "cst_cd_cst"),
             Ligado(Txt("CFOP", "CFOP", "cfo_ds_cfop", 5), "auxiliares.cfop", "cto_cd_cfop", "cfo_cd_cfop"),
             Ligado(Txt("DESCRICAOCFOP", "Descrição CFOP", "cfo_ds_descricao", 500), "auxiliares.cfop", "cto_cd_cfop",
                    "cfo_cd_cfop"),
             Ligado(Txt("CODIGOCSTPIS", "CST PIS", "cpi_ds_cstpis", 2), "auxiliares.cstpis", "cto_cd_cstpis",
                    "cpi_cd_cstpis"),
             Ligado(Txt("CODIGOCSTCOFINS", "CST COFINS", "cco_ds_cstcofins", 2), "auxiliares.cstcofins",
                    "cto_cd_cstcofins", "cco_cd_cstcofins"),
             Ligado(Int("CODEXVEICULO", "Cód. Veículo", "vei_cd_codigo_externo"), "veiculo", "cto_cd_veiculo",
                    "vei_cd_veiculo"),
             Ligado(Txt("PLACA", "Placa", "vei_ds_placa", 10, 0, tePlaca), "veiculo", "cto_cd_veiculo",
                    "vei_cd_veiculo"),
             Ligado(Txt("NOMEVEICULO", "Veículo", "vei_ds_descricao", 50), "veiculo", "cto_cd_veiculo",
                    "vei_cd_veiculo"),
             Ligado(Txt("NOMEMUNINI", "Município Início", "mun_ds_municipio", 60), "auxiliares.municipio",
                    "cto_cd_municipioinicial", "mun_cd_municipio"),
             Ligado(Txt("NOMEMUNFIM", "Município Fim", "mun_ds_municipio", 60), "auxiliares.municipio",
                    "cto_cd_municipiofim", "mun_cd_municipio"),
         });
  // The prefix is given apart because the table's columns begin with cto and not with its name:
  // the total with the two taxes is read from cto_vl_totaldfe. The properties are named as in
  // TCte, so code that handles these taxes can use the same names for both documents.
  IbsCbs(t, "TCTeOS", "cteos", "cto");
  // The price components of a CT-e OS, the counterpart of TCTeDespesa with the same NOME and VALOR
  // but its own link property, CODCTEOS. The prefix ctv_ also heads the columns of cte_veiculo, so
  // a column name has to be read together with its table.
  Classe(t, "TCTeOSValores", "cteos_valores",
         {
             ChaveDoBanco("ctv_cd_ctv"),
             Txt("NOME", "Componente", "ctv_ds_nome", 60, kReq),
             Num("VALOR", "Valor", "ctv_vl_valor", kReq, teDinheiro),
             Int("CODCTEOS", "CT-e OS", "ctv_cd_cteos", kReq),
         });
  // The states crossed on the way. CODUF holds the key of auxiliares.estado, and the two letters
  // are read through it, so "SP" can't be written into the row directly but has to be looked up
  // first. The class has no property for the order in which the states are crossed.
  Classe(t, "TCteOSPercurso", "cteos_percurso",
         {
             ChaveDoBanco("ctp_cd_ctp"),
             Int("CODCTEOS", "CT-e OS", "ctp_cd_cteos", kReq),
             Int("CODUF", "UF", "ctp_cd_codestado", kReq),
             Ligado(Txt("UF", "UF", "est_ds_uf", 2), "auxiliares.estado", "ctp_cd_codestado", "est_cd_est"),
             Ligado(Txt("DESCRICAOUF", "Estado", "est_ds_estado", 60), "auxiliares.estado", "ctp_cd_codestado",
                    "est_cd_est"),
         });
  // Much like TCTeInfoContribuinte, with the date and value of the customer's document added. Two
  // differences matter when code is shared: CHAVECTE is required here but optional for the CT-e,
  // and the owner is the property CODCTEOS, although its column is named ico_cd_cte.
  Classe(t, "TCTeOSInfoContribuinte", "cteos_info_contribuinte",
         {
             ChaveDoBanco("ico_cd_info_contribuinte"),
             Data("DATA", "Emissão", "ico_dt_demi"),
             Num("VALORNF", "Valor do Documento", "ico_vl_valor", 0, teDinheiro),
             Txt("CHAVENF", "NF-e do Tomador", "ico_ds_refnfe", 44),
             Txt("CHAVECTE", "CT-e do Tomador", "ico_ds_refcte", 44, kReq),
             Int("CODCTEOS", "CT-e OS", "ico_cd_cte", kReq),
             Int("CODCTESUBSTITUTO", "Substituído", "ico_cd_cte_susbstituicao", kReq),
             Ligado(Txt("CHAVECTESUBSTITUTO", "Chave do Substituído", "cte_ds_chave", 44), "cte",
                    "ico_cd_cte_susbstituicao", "cte_cd_cte"),
         });
  // The voided numbers keep the columns their first shape had, as the CT-e's do.
  Classe(t, "TCTeOSInutilizado", "cteos_inutilizado",
         {
             Chave("CODIGO", "Código", "coi_cd_cteos_inutilizado"),
             Int("CODCTEOS", "Número", "coi_cd_numero", kReq),
             Int("SERIECTE", "Série", "coi_cd_serie", kReq),
             Int("CODEMPRESA", "Cód. Empresa", "coi_cd_empresa"),
             DataHora("DATA", "Data", "coi_dt_dhinu"),
             Int("AMBIENTE", "Ambiente", "coi_cd_ambiente"),
         });

  // ---- correction letters: one row per corrected field ----
  CartaDeCorrecao(t, "TCTeCartaDeCorrecao", "cte_carta_correcao", "ccc",
                  {
                      Int("CODCTE", "CT-e", "ccc_cd_cte", kReq),
                      Ligado(Int("CODDESTINATARIO", "Destinatário", "cte_cd_dest"), "cte", "ccc_cd_cte", "cte_cd_cte"),
                      Ligado(Txt("CHAVECTE", "Chave CT-e", "cte_ds_chave", 44), "cte", "ccc_cd_cte", "cte_cd_cte"),
                      Ligado(Int("NUMERO", "Número", "cte_cd_nct"), "cte", "ccc_cd_cte", "cte_cd_cte"),
                  });
  // The items of the CT-e's letter. No key name is passed, so the key becomes
  // cci_cd_cte_carta_correcao_itens. It differs from the link column, cci_cd_cte_carta_correcao,
  // by its ending alone, and swapping the two would join items to the wrong letters.
  Correcoes(t, "TInformacoesCorrecao", "cte_carta_correcao_itens", "cci", "cci_cd_cte_carta_correcao");
  // Same common columns as the CT-e's letter, here with the derived key
  // ctc_cd_cteos_carta_correcao. The document's part gives the customer where the other gives the
  // recipient, because a CT-e OS has a single party, CODTOMADOR. Customer, access key and number
  // are read from the document through ctc_cd_cteos and are not stored in the letter.
  CartaDeCorrecao(t, "TCteOSCartaDeCorrecao", "cteos_carta_correcao", "ctc",
                  {
                      Int("CODCTEOS", "CT-e OS", "ctc_cd_cteos", kReq),
                      Ligado(Int("CODTOMADOR", "Tomador", "cto_cd_tomador"), "cteos", "ctc_cd_cteos", "cto_cd_cto"),
                      Ligado(Txt("CHAVECTEOS", "Chave CT-e OS", "cto_ds_chave", 44), "cteos", "ctc_cd_cteos",
                             "cto_cd_cto"),
                      Ligado(Int("NUMERO", "Número", "cto_cd_numero"), "cteos", "ctc_cd_cteos", "cto_cd_cto"),
                  });
  // The item table's key is not named after the table (which says "cartao").
  Correcoes(t, "TCteOSCartaDeCorrecaoItem", "cteos_cartao_correcao_item", "cti", "cti_cd_carta_correcao",
            "cti_cd_cteos_carta_correcao_item");
}

}  // namespace qv::datamodel::blocos
