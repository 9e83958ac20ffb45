// Mapping blocks of the classes the query catalogue names in its numbering, stored-XML, check,
// login and accounting-export queries. The owning registers extend these blocks as they land; the
// properties here are the ones those queries read or restrict on.

#include "datamodel/Blocos.h"

namespace qv::datamodel::blocos {

namespace consultas_detail {

// The numbered fiscal documents share their numbering and stored-XML columns.
void DocumentoFiscal(std::vector<TCampos>& t, std::string_view classe, std::string_view tabela, std::string_view p,
                     std::initializer_list<Def> extras) {
  // A std::string is made of the prefix because the names below are joined with +, which does not
  // join a string_view to a literal; tabela is converted below for the same reason.
  const std::string pre(p);
  // Column names are derived from the prefix and the table, so a table can use this helper just
  // when it follows the pattern. For TNFCe, p is "nfc" and tabela is "nfce", which gives the key
  // nfc_cd_nfce, then nfc_cd_empresa, nfc_cd_ambiente, nfc_fl_status, nfc_tx_xml and
  // nfc_tx_xml_evento. Only the key uses the table's name. Passing a wrong prefix still compiles
  // and yields columns that the table does not have. The strings are locals that live until the
  // function returns, so they outlast both Classe calls.
  const std::string cd = pre + "_cd_" + std::string(tabela), emp = pre + "_cd_empresa", amb = pre + "_cd_ambiente",
                    st = pre + "_fl_status", xml = pre + "_tx_xml", xmlev = pre + "_tx_xml_evento";
  // These six properties have the same names for each document built here, so a query written for
  // one class can be reused for another by changing the class name alone. Besides the key, the
  // company is the one required property: AMBIENTE, STATUS and both XML texts may be empty, as for
  // a document saved before it has been sent. A property added here reaches all the callers, so
  // its column has to exist, under the derived name, in each of their tables.
  Classe(t, classe, tabela,
         {
             Chave("CODIGO", "Código", cd),
             Int("CODEMPRESA", "Cód. Empresa", emp, kReq),
             Int("AMBIENTE", "Ambiente", amb),
             Txt("STATUS", "Status", st, 1),
             Memo("XML", "XML", xml),
             Memo("XMLEVENTO", "XML Evento", xmlev),
         });
  // A second call with the same class and table adds the caller's own properties to the six shared
  // ones. Two calls are needed because an initializer_list has a fixed set of elements and cannot
  // be spliced into the braces above. The extras carry full column names, since the prefix is not
  // applied to them, and they should not repeat a shared property such as STATUS. The list's
  // elements last until the caller's statement ends, which covers this use but would not cover
  // keeping the list for later.
  Classe(t, classe, tabela, extras);
}

}  // namespace consultas_detail

using namespace consultas_detail;

// Adds to t the blocks of the company, the fiscal documents with their voided numbers and
// correction letters, the recipient manifest, orders, purchases and finance. Documents that follow
// the common column pattern go through DocumentoFiscal; the others call Classe directly. Blocks
// refer to one another by column name alone: con_ds_conta is DESCRICAO in TConta and is read again
// as NOMECONTA in TContaMovimento, so a rename has to be carried to each Ligado that uses the
// column. A linked property shows the other table's present value, not the one it had when the row
// was written.
void MapeiaConsultas(std::vector<TCampos>& t) {
  // ---- company (login) ----
  // Required as the company record has it, except the address, the person responsible and the
  // inclusion date: a company registering itself without the maker's customer register has only
  // its names and document, and must still be registered.
  Classe(t, "TEmpresa", "empresa",
         {
             Chave("CODIGO", "Código interno", "emp_cd_empresa"),
             Int("CODIGOEXTERNO", "Código", "emp_cd_codigo_externo"),
             Txt("FANTASIA", "Nome Fantasia", "emp_ds_fantasia", 80, kReq),
             Txt("RAZAO", "Razão Social", "emp_ds_razao", 80, kReq),
             // A company registered by CPF keeps the CPF here: no CNPJ format is checked.
             Txt("CNPJ", "CNPJ", "emp_ds_cnpj", 20, kReq),
             Txt("IE", "Inscrição Estadual", "emp_ds_inscricaoestadual", 15),
             Txt("IM", "Inscrição Municipal", "emp_ds_inscricaomunicipal", 15),
             Txt("IR", "Inscrição Rural", "emp_ds_inscricao_rural", 20),
             Txt("ENDERECO", "Endereço", "emp_ds_logradouro", 80),
             Txt("NUMERO", "Número", "emp_ds_numero", 60),
             Txt("COMPLEMENTO", "Complemento", "emp_ds_complementologradouro", 60),
             Txt("BAIRRO", "Bairro", "emp_ds_bairro", 60),
             Txt("CEP", "CEP", "emp_ds_cep", 10, 0, teCEP),
             Int("CODMUNICIPIO", "Município", "emp_cd_municipio"),
             Txt("TELEFONE", "Telefone", "emp_ds_fone", 15, 0, teTelefone),
             Txt("EMAIL", "E-mail", "emp_ds_email", 60),
             Txt("RESPONSAVEL", "Responsável", "emp_ds_responsavel", 60),
             Data("DATAINCLUSAO", "Data Inclusão", "emp_dt_datainclusao"),
             Int("TIPOIMPOSTO", "Regime PIS/COFINS", "emp_cd_tipoimposto"),
             Int("TIPOEMPRESA", "Tipo Empresa", "emp_fl_tipoempresa"),
             Int("ATIVIDADEINDUSTRIAL", "Atividade Industrial", "emp_cd_tipo_atividade_industrial"),
             Int("RNTRC", "RNTRC", "emp_cd_rntrc"),
             Txt("REGISTROESTADUAL", "Registro Estadual", "emp_ds_registroestadual", 25),
             Txt("TAF", "TAF", "emp_ds_taf", 12),
             Int("REDE", "Rede", "emp_cd_rede"),
             Int("TENANTE", "Tenante", "emp_cd_grupo_tenante"),
             Int("REPRESENTANTE", "Representante", "emp_cd_representante"),
             SimNao("TRANSPORTADORA", "Transportadora", "emp_fl_transportadora"),
             SimNao("RETAGUARDA", "Retaguarda", "emp_fl_retaguarda"),
             SimNao("IGREJA", "Igreja", "emp_fl_igreja"),
             SimNao("HABILITAEDICAOESTOQUE", "Habilita Edição Estoque", "emp_fl_habilitaedicaoestoque"),
             SimNao("REMOVEICMSBCPISCOFINS", "Remove ICMS da BC PIS/COFINS", "emp_fl_remove_icms_bc_pis_cofins"),
             Memo("LOGO_S3", "Logo", "emp_ds_logo_s3"),
             DataHora("DATAHORACONSULTAMDE", "Última Consulta MD-e", "emp_ts_consulta_mde"),
             Ligado(Txt("UF", "UF", "mun_ds_uf", 2), "auxiliares.municipio", "emp_cd_municipio", "mun_cd_municipio"),
             Ligado(Txt("CIDADE", "Cidade", "mun_ds_municipio", 60), "auxiliares.municipio", "emp_cd_municipio",
                    "mun_cd_municipio"),
             Ligado(Txt("ESTADO", "Estado", "mun_ds_estado", 60), "auxiliares.municipio", "emp_cd_municipio",
                    "mun_cd_municipio"),
             Ligado(Num("TRIBUTACAOPIS", "PIS", "tri_vl_tributacaopis"), "auxiliares.tributacaopiscofins",
                    "emp_cd_tipoimposto", "tri_cd_tributacaopiscofins"),
             Ligado(Num("TRIBUTACAOCOFINS", "COFINS", "tri_vl_tributacaocofins"), "auxiliares.tributacaopiscofins",
                    "emp_cd_tipoimposto", "tri_cd_tributacaopiscofins"),
         });

  // The application server's addresses.
  Classe(t, "TServidor", "servidor",
         {
             Chave("CODIGO", "Código", "ser_cd_servidor"),
             Txt("IP_PRINCIPAL", "IP Principal", "ser_ds_ip_principal", 20),
             Txt("IP_ATUALIZACAO", "IP Atualização", "ser_ds_ip_atualizacao", 100),
         });

  // ---- fiscal documents and their voided numbers ----
  // The NF-e, its voided numbers and correction letters are mapped whole with the NF-e record.
  DocumentoFiscal(t, "TNFCe", "nfce", "nfc",
                  {
                      Int("SERIE", "Série", "nfc_cd_serie"),
                      Int("NUMERO", "Número", "nfc_cd_numero"),
                      DataHora("DATAHORAEMISSAO", "Emissão", "nfc_dh_emissao"),
                      Int("CODDESTINATARIO", "Destinatário", "nfc_cd_destinatario"),
                  });
  // DocumentoFiscal does not fit here: the key is a text of 44 characters, the length of the
  // CHAVEACESSO columns, where that helper makes its key with Chave. The flags are therefore
  // written out, and kReq with kChave means that the writer has to supply the key. The block also
  // has no AMBIENTE, STATUS or XMLEVENTO, so a query shared by the other fiscal documents cannot
  // restrict on those names for this class. Code that handles the key as an integer cannot be
  // reused either, since 44 digits overflow even a 64-bit one.
  Classe(t, "TCFe", "cfe",
         {
             Txt("CODIGO", "Código", "cfe_cd_cfe", 44, kChave | kReq),
             Int("CODEMPRESA", "Cód. Empresa", "cfe_cd_empresa", kReq),
             Memo("XML", "XML", "cfe_tx_xml"),
         });
  // The CT-e's emission property is spelled as its screens spell it.
  DocumentoFiscal(t, "TCte", "cte", "cte",
                  {
                      Int("SERIE", "Série", "cte_cd_serie"),
                      Int("NUMERO", "Número", "cte_cd_numero"),
                      DataHora("DATAHORAEMISAO", "Emissão", "cte_dh_emissao"),
                  });
  // The property names differ from those of TCte: SERIECTE answers to its SERIE, and CODIGOCTE to
  // its NUMERO. In spite of its name, CODIGOCTE is stored in cti_cd_numero and holds a document
  // number, not the key of a TCte row, so joining it to TCte's CODIGO would pair unrelated
  // records. A row has one number and no end of range, so voiding 10 to 12 takes three rows. A
  // search for used or skipped numbers has to compare company, environment and series along with
  // the number, since the same number can occur under another series.
  Classe(t, "TCteInutilizado", "cte_inutilizado",
         {
             Chave("CODIGO", "Código", "cti_cd_cte_inutilizado"),
             Int("CODEMPRESA", "Cód. Empresa", "cti_cd_empresa", kReq),
             Int("AMBIENTE", "Ambiente", "cti_cd_ambiente"),
             Int("SERIECTE", "Série", "cti_cd_serie"),
             Int("CODIGOCTE", "Número", "cti_cd_numero"),
         });
  // The prefix is "cto" and the table "cteos", so the derived key is cto_cd_cteos. Unlike TNFCe
  // and TCte, the extras here have no emission date, so a query that restricts on DATAHORAEMISSAO,
  // or on the CT-e's own spelling of it, cannot be pointed at this class as it stands. SERIE and
  // NUMERO are optional, which lets a row exist before it has been numbered; a search for the
  // highest number has to allow for empty ones.
  DocumentoFiscal(t, "TCTeOS", "cteos", "cto",
                  {
                      Int("SERIE", "Série", "cto_cd_serie"),
                      Int("NUMERO", "Número", "cto_cd_numero"),
                  });
  // CODCTEOS is the voided number, kept in coi_cd_numero, whereas the property of the same name in
  // TCteOSCartaDeCorrecao is kept in coc_cd_cteos and points to a document. A condition copied
  // from one class to the other would compare a number with a key. The prefix coi is also used by
  // consignacao_item, so a column name beginning with it does not by itself tell which of the two
  // tables is meant.
  Classe(t, "TCTeOSInutilizado", "cteos_inutilizado",
         {
             Chave("CODIGO", "Código", "coi_cd_cteos_inutilizado"),
             Int("CODEMPRESA", "Cód. Empresa", "coi_cd_empresa", kReq),
             Int("AMBIENTE", "Ambiente", "coi_cd_ambiente"),
             Int("SERIECTE", "Série", "coi_cd_serie"),
             Int("CODCTEOS", "Número", "coi_cd_numero"),
         });
  // Here the prefix equals the table's name, so the derived key is mdfe_cd_mdfe and the company is
  // in mdfe_cd_empresa. The prefix has four letters where the others passed to DocumentoFiscal
  // have three; shortening it to match them would change all the derived columns at once, while
  // the two extras below, written out in full, would keep the old names.
  DocumentoFiscal(t, "TMDFe", "mdfe", "mdfe",
                  {
                      Int("SERIE", "Série", "mdfe_cd_serie"),
                      Int("NUMERO", "Número", "mdfe_cd_numero"),
                  });
  // An NFS-e has two numberings. The RPS is the provisional receipt that the service provider
  // numbers, and the NFS-e number is given when the receipt is converted, so RPS 57 may become
  // NFS-e 1203. Both pairs are optional, which lets a row hold its RPS number while NUMERO is
  // still empty. A query for the next number to issue must choose the right pair. SITUACAO is a
  // column of its own beside the shared STATUS, so setting one does not update the other.
  DocumentoFiscal(t, "TNFSe", "nfse", "nfs",
                  {
                      Int("SERIE", "Série", "nfs_cd_serie"),
                      Int("NUMERO", "Número", "nfs_cd_numero"),
                      Int("SERIERPS", "Série RPS", "nfs_cd_serie_rps"),
                      Int("NUMERORPS", "Número RPS", "nfs_cd_numero_rps"),
                      Txt("SITUACAO", "Situação", "nfs_fl_situacao", 1),
                  });
  // This block keeps the names SERIE and NUMERO, unlike the voided CT-e, but it has one pair where
  // TNFSe has two. Nothing in the mapping says whether the number is compared with NUMERO or with
  // NUMERORPS, so look at the query that joins them before changing either side. As with the CT-e,
  // a row stands for a single number, and the company is required while the environment, series
  // and number may be empty.
  Classe(t, "TNFSeInutilizada", "nfse_inutilizada",
         {
             Chave("CODIGO", "Código", "nsi_cd_nfse_inutilizada"),
             Int("CODEMPRESA", "Cód. Empresa", "nsi_cd_empresa", kReq),
             Int("AMBIENTE", "Ambiente", "nsi_cd_ambiente"),
             Int("SERIE", "Série", "nsi_cd_serie"),
             Int("NUMERO", "Número", "nsi_cd_numero"),
         });

  // ---- correction letters ----
  Classe(t, "TCTeCartaDeCorrecao", "cte_carta_correcao",
         {
             Chave("CODIGO", "Código", "ccc_cd_carta_correcao"),
             Int("CODEMPRESA", "Cód. Empresa", "ccc_cd_empresa", kReq),
             Int("CODCTE", "CT-e", "ccc_cd_cte", kReq),
             Int("SEQUENCIA", "Sequência", "ccc_cd_sequencia"),
         });
  // The class name is written TCteOS here and TCTeOS for the document itself; since classes are
  // named by strings, copy each spelling as it stands. CODCTEOS is required and points to the
  // corrected document, and SEQUENCIA tells apart several letters for the same one: the third
  // letter of document 40 has CODCTEOS 40 and SEQUENCIA 3. The mapping does not require SEQUENCIA,
  // so code that looks for the highest one must expect it to be empty, or to find no row at all
  // for a first letter.
  Classe(t, "TCteOSCartaDeCorrecao", "cteos_carta_correcao",
         {
             Chave("CODIGO", "Código", "coc_cd_carta_correcao"),
             Int("CODEMPRESA", "Cód. Empresa", "coc_cd_empresa", kReq),
             Int("CODCTEOS", "CT-e OS", "coc_cd_cteos", kReq),
             Int("SEQUENCIA", "Sequência", "coc_cd_sequencia"),
         });

  // ---- recipient manifest ----
  // The NF-e the distribution service delivered to the company, one per access key.
  Classe(t, "TMDe", "manifesto_nfe",
         {
             Chave("CODIGO", "Código", "mnf_cd_manifesto"),
             Txt("CHAVEACESSO", "Chave de Acesso", "mnf_ds_chaveacesso", 44, kReq),
             Txt("CNPJ", "CNPJ/CPF Emitente", "mnf_ds_cnpj", 20, kReq),
             Txt("RAZAOSOCIAL", "Razão Social", "mnf_ds_razaosocial", 60, kReq),
             Data("DATAEMISSAO", "Emissão", "mnf_dt_emissao", kReq),
             Int("SITUMANIFESTO", "Situação Manifesto", "mnf_cd_situmanifesto", kReq),
             Int("SITUNFE", "Situação NF-e", "mnf_cd_situnfe", kReq),
             Num("VALORNFE", "Valor", "mnf_vl_nfe", kReq),
             Txt("NSU", "NSU", "mnf_ds_nsu", 30, kReq),
             Int("CODEMPRESA", "Cód. Empresa", "mnf_cd_empresa", kReq),
             Memo("XML", "XML", "mnf_tx_xml"),
             Ligado(Int("NOTAENTRADA", "Nota de Entrada", "nen_cd_nota_entrada"), "nota_entrada", "mnf_ds_chaveacesso",
                    "nen_ds_chave"),
             Txt("MOTIVO", "Motivo", "mnf_ds_motivo", 255),
         });
  // A row records one NSU with the time it was included and a description of its event, while
  // TManifestoUltimoNSU holds the position from which paging resumes. Unlike that class, this one
  // has no AMBIENTE, so its rows cannot be separated by environment. The NSU is a text, which
  // keeps leading zeros but also makes comparisons alphabetical: "9" sorts after "10", whereas
  // "09" sorts before it. Looking for the highest NSU in this column therefore gives the numeric
  // answer only if the values have the same width.
  Classe(t, "TManifestoControleNSU", "manifesto_controle_nsu",
         {
             Chave("CODIGO", "Código", "mcn_cd_controle"),
             Int("CODEMPRESA", "Cód. Empresa", "mcn_cd_empresa", kReq),
             Txt("NSU", "NSU", "mcn_ds_nsu", 30, kReq),
             DataHora("DATAHORAINCLUSAO", "Inclusão", "mcn_dh_inclusao"),
             Txt("DESCRICAOEVENTO", "Evento", "mcn_ds_evento", 255),
         });
  // The last NSU the distribution answered, per company and environment: paging resumes from it.
  Classe(t, "TManifestoUltimoNSU", "manifesto_ultimo_nsu",
         {
             Chave("CODIGO", "Código", "mul_cd_ultimo"),
             Int("CODEMPRESA", "Cód. Empresa", "mul_cd_empresa", kReq),
             Int("AMBIENTE", "Ambiente", "mul_cd_ambiente", kReq),
             Txt("ULTNSU", "Último NSU", "mul_ds_ultnsu", 30, kReq),
             Txt("MAXNSU", "Maior NSU", "mul_ds_maxnsu", 30),
         });

  // ---- orders, quotations, load lists ----
  Classe(t, "TPedidoPagamento", "pedido_pagamento",
         {
             Chave("CODIGO", "Código", "ppa_cd_pedido_pagamento"),
             Int("CODIGOPEDIDO", "Pedido", "ppa_cd_pedido", kReq),
             Int("ORDEM", "Ordem", "ppa_cd_ordem"),
             Txt("TIPO", "Tipo", "ppa_fl_tipo", 1),
             Txt("TIPOPAGAMENTO", "Tipo Pagamento", "ppa_fl_tipopagamento", 2),
             Num("VALOR", "Valor", "ppa_vl_valor", 0, teDinheiro),
             Int("PRAZO", "Prazo", "ppa_cd_prazo"),
         });
  // Payments taken for an order by another program (an ordering app); read by the receipt only.
  Classe(t, "TPedidoPrePagamento", "pedido_pre_pagamento",
         {
             Txt("CODIGO", "Código", "ppp_ui_id", 60, kChave | kReq),
             Txt("TIPOPAGAMENTO", "Tipo Pagamento", "ppp_ds_tipo_pagamento", 2, kReq),
             Int("CODIGOPEDIDO", "Pedido", "ppp_cd_pedido", kReq),
             Num("VALOR", "Valor", "ppp_vl_valor", kReq, teDinheiro),
             Memo("DADOS", "Dados", "ppp_tx_dados"),
         });
  // The block holds what numbering a load list takes: the company and the number. CODIGO
  // identifies the row, while NUMEROROMANEIO is a separate number that goes with the company, so a
  // search by number should name the company too; otherwise number 15 of one company could be
  // taken for number 15 of another. The number is optional in the mapping, so a search for the
  // highest one can meet empty values, or no row for a new company.
  Classe(t, "TRomaneio", "romaneio",
         {
             Chave("CODIGO", "Código", "rom_cd_romaneio"),
             Int("CODEMPRESA", "Cód. Empresa", "rom_cd_empresa", kReq),
             Int("NUMEROROMANEIO", "Número", "rom_cd_numero"),
         });

  // DATARETIRADA and DATARETORNO are both optional, so goods that are still out can have a
  // withdrawal date and no return date; a filter on DATARETORNO leaves such rows out unless it
  // also accepts empty dates. The prefix con is shared with the table conta, and con_cd_empresa
  // exists in both, so a query that brings the two tables together has to qualify its columns with
  // the table.
  Classe(t, "TConsignacao", "consignacao",
         {
             Chave("CODIGO", "Código", "con_cd_consignacao"),
             Int("CODEMPRESA", "Cód. Empresa", "con_cd_empresa", kReq),
             Data("DATARETIRADA", "Retirada", "con_dt_dataretirada"),
             Data("DATARETORNO", "Retorno", "con_dt_dataretorno"),
             Txt("STATUS", "Status", "con_fl_status", 1),
         });
  // CODCONSIGNACAO carries the key of the consignment and is required, so the header has to exist
  // before its items are written. There is no Ligado to the header or to the product: the company,
  // the dates and the product's name have to come from TConsignacao and from produto. ORDEM is
  // optional, so a list sorted by it alone has no settled order for items that leave it empty;
  // CODIGO can serve as a second sort column.
  Classe(t, "TConsignacaoItem", "consignacao_item",
         {
             Chave("CODIGO", "Código", "coi_cd_consignacao_item"),
             Int("CODCONSIGNACAO", "Consignação", "coi_cd_consignacao", kReq),
             Int("ORDEM", "Ordem", "coi_cd_ordem"),
             Int("CODPRODUTO", "Produto", "coi_cd_produto", kReq),
         });

  // ---- purchases ----
  Classe(t, "TNotaEntrada", "nota_entrada",
         {
             Chave("CODIGO", "Código", "nen_cd_nota_entrada"),
             Int("CODEMPRESA", "Cód. Empresa", "nen_cd_empresa", kReq),
             Int("NUMERONF", "Número", "nen_cd_numero", kReq),
             Int("SERIENOTA", "Série", "nen_cd_serie"),
             Int("CODFORNECEDOR", "Fornecedor", "nen_cd_fornecedor", kReq),
             Txt("CHAVEACESSO", "Chave de Acesso", "nen_ds_chave", 44),
             Data("DATAENTRADA", "Data de Entrada", "nen_dt_entrada", kReq),
             Int("MODELONOTA", "Modelo", "nen_cd_modelo", kReq),
             Int("SUBSERIENOTA", "Subsérie", "nen_cd_subserie", kReq),
             Data("DATAEMISSAO", "Data de Emissão", "nen_dt_emissao", kReq),
             Int("CODCFOP", "CFOP", "nen_cd_cfop", kReq),
             Ligado(Txt("CFOP", "CFOP", "cfo_ds_cfop", 5), "auxiliares.cfop", "nen_cd_cfop", "cfo_cd_cfop"),
             Int("SITUACAOFRETE", "Frete", "nen_cd_situacaofrete", kReq),
             SimNao("ALTERAESTOQUE", "Altera Estoque", "nen_fl_alteraestoque", kReq),
             Int("LOCALESTOQUE", "Local de Estoque", "nen_cd_localestoque"),
             SimNao("AVULSA", "Avulsa", "nen_fl_avulsa"),
             SimNao("VIAXML", "Via XML", "nen_fl_viaxml"),
             Txt("CAMINHOXMLS3", "XML armazenado", "nen_ds_caminhoxmls3", 100),
             Int("CODUSUARIONOTA", "Usuário", "nen_cd_usuario", kReq),
             DataHora("DATAHORAELTERACAO", "Alteração", "nen_dh_alteracao"),
             Ligado(Txt("NOMEFORNECEDOR", "Fornecedor", "pes_ds_nome", 60), "pessoa", "nen_cd_fornecedor",
                    "pes_cd_pessoa"),
             Ligado(Int("CODIGOEXTERNO", "Cód. Fornecedor", "pes_cd_codigo_externo"), "pessoa", "nen_cd_fornecedor",
                    "pes_cd_pessoa"),
             Num("TOTALBCICMS", "Base ICMS", "nen_vl_bcicms"),
             Num("TOTALICMS", "ICMS", "nen_vl_icms"),
             Num("TOTALBCICMSST", "Base ICMS ST", "nen_vl_bcicmsst"),
             Num("TOTALICMSST", "ICMS ST", "nen_vl_icmsst"),
             Num("TOTALPRODUTOS", "Total Produtos", "nen_vl_produtos"),
             Num("TOTALFRETE", "Frete", "nen_vl_frete"),
             Num("TOTALSEGURO", "Seguro", "nen_vl_seguro"),
             Num("TOTALDESCONTO", "Desconto", "nen_vl_desconto"),
             Num("TOTALOUTRASDESPESAS", "Outras Despesas", "nen_vl_outrasdespesas"),
             Num("TOTALIPI", "IPI", "nen_vl_ipi"),
             Num("TOTALBCPIS", "Base PIS", "nen_vl_bcpis"),
             Num("TOTALPIS", "PIS", "nen_vl_pis"),
             Num("TOTALBCCOFINS", "Base COFINS", "nen_vl_bccofins"),
             Num("TOTALCOFINS", "COFINS", "nen_vl_cofins"),
             Num("TOTALISENTO", "Isento", "nen_vl_isento"),
             Num("TOTALOUTROS", "Outros", "nen_vl_outros"),
             Num("TOTALFCP", "FCP", "nen_vl_fcp"),
             Num("TOTALFCPST", "FCP ST", "nen_vl_fcpst"),
             Num("TOTALFCPSTRET", "FCP ST Retido", "nen_vl_fcpstret", kReq),
             Num("TOTALICMSDESONERACAO", "ICMS Desonerado", "nen_vl_icmsdesoneracao"),
             Num("TOTALNOTA", "Total da Nota", "nen_vl_nota"),
             Int("CODIGOAJAPURACAO", "Ajuste de Apuração", "nen_cd_ajusteapuracao"),
             Num("VALORAPURACAO", "Valor Apuração", "nen_vl_apuracao"),
             Memo("INFCOMPLEMENTAR", "Inf. Complementar", "nen_tx_infcomplementar"),
             Memo("INFFISCO", "Inf. Fisco", "nen_tx_inffisco"),
             Memo("OBSERVACOES", "Observações", "nen_tx_observacoes"),
             SimNao("GRAVOUDIVERGENCIA", "Gravou Divergência", "nen_fl_gravoudivergencia"),
             SimNao("GEROUCONTASPAGAR", "Gerou Contas a Pagar", "nen_fl_geroucontaspagar"),
         });
  // Columns beginning with pro_ are read from the product as it is now: CUSTOATUAL and
  // VALORVENDAATUAL follow later price changes, while the nei_ columns keep the invoice's own
  // figures. DESCONTO and IPI hold what was typed, a percent flag says how to read it, and
  // VALORDESCONTO and VALORIPI hold the amount: 10 as a percentage of 200.00 is 20.00. QUANTIDADE
  // is the supplier's quantity and QUANTIDADEENTRADA the one entered, as when 2 boxes of 12 become
  // 24 units. The properties ending in ORIGINAL are captioned as the XML's, so edit the plain ones
  // and leave those for comparison.
  Classe(t, "TNotaEntradaItem", "notaentrada_item",
         {
             Chave("CODIGO", "Código", "nei_cd_notaentrada_item"),
             Int("CODIGONF", "Nota de Entrada", "nei_cd_nota_entrada", kReq),
             Int("CONTROLEITEM", "Item", "nei_cd_controleitem", kReq),
             Int("CODPRODUTO", "Produto", "nei_cd_produto", kReq),
             Int("GRADE", "Grade", "nei_cd_grade"),
             Txt("CODPRODFORNECEDOR", "Cód. Produto Fornecedor", "nei_ds_codprodfornecedor", 60),
             Ligado(Int("CODIGOEXTERNOPRODUTO", "Cód. Produto", "pro_cd_codigo_externo"), "produto", "nei_cd_produto",
                    "pro_cd_produto"),
             Ligado(Txt("NOMEPRODUTO", "Produto", "pro_ds_nome", 120), "produto", "nei_cd_produto", "pro_cd_produto"),
             Ligado(Txt("REFERENCIA", "Referência", "pro_ds_referencia", 20), "produto", "nei_cd_produto",
                    "pro_cd_produto"),
             Ligado(Txt("CODIGOBARRAS", "Cód. Barras", "pro_ds_codigobarras", 15), "produto", "nei_cd_produto",
                    "pro_cd_produto"),
             Ligado(Int("TIPO", "Tipo", "pro_cd_tipo"), "produto", "nei_cd_produto", "pro_cd_produto"),
             Ligado(Txt("GERAPRODUCAOAUTOMATICA", "Produção Automática", "pro_fl_producaoautomatica", 1), "produto",
                    "nei_cd_produto", "pro_cd_produto"),
             Ligado(Txt("CONTROLAESTOQUEUSOCONSUMO", "Uso e Consumo", "pro_fl_controlaestoqueusoconsumo", 1),
                    "produto", "nei_cd_produto", "pro_cd_produto"),
             Ligado(Num("CUSTOATUAL", "Custo Atual", "pro_vl_custo"), "produto", "nei_cd_produto", "pro_cd_produto"),
             Ligado(Num("QUANTIDADEATUAL", "Quantidade Atual", "pro_vl_quantidadeatual"), "produto", "nei_cd_produto",
                    "pro_cd_produto"),
             Ligado(Num("VALORVENDAATUAL", "Preço Atual", "pro_vl_preco"), "produto", "nei_cd_produto",
                    "pro_cd_produto"),
             Ligado(Data("DATACUSTO", "Data Custo", "pro_dt_custo"), "produto", "nei_cd_produto", "pro_cd_produto"),
             Ligado(Num("FATOR", "Fator Entrada", "pro_vl_fator"), "produto", "nei_cd_produto", "pro_cd_produto"),
             Int("CODCFOP", "CFOP", "nei_cd_cfop", kReq),
             Int("CODUNIDADE", "Unidade", "nei_cd_unidade", kReq),
             Num("QUANTIDADE", "Quantidade", "nei_qt_quantidade", kReq),
             Txt("FATORMULTDIV", "Multiplica/Divide", "nei_fl_fatormultdiv", 1),
             Num("QUANTIDADEENTRADA", "Quantidade Entrada", "nei_qt_entrada", kReq),
             Num("VALORUNITARIO", "Valor Unitário", "nei_vl_unitario", kReq),
             Num("DESCONTO", "Desconto", "nei_vl_desconto_informado"),
             Txt("DESCONTOPERCENTUAL", "Desconto em %", "nei_fl_descontopercentual", 1),
             Num("VALORDESCONTO", "Valor Desconto", "nei_vl_desconto"),
             Num("VALORFRETE", "Frete", "nei_vl_frete"),
             Num("VALORSEGURO", "Seguro", "nei_vl_seguro"),
             Num("VALOROUTRASDESPESAS", "Outras Despesas", "nei_vl_outrasdespesas"),
             Num("VALORTOTALLIQUIDO", "Total Líquido", "nei_vl_totalliquido", kReq),
             Int("INDICADORTOTAL", "Indicador Total", "nei_cd_indicadortotal"),
             SimNao("ALTERAESTOQUE", "Altera Estoque", "nei_fl_alteraestoque"),
             SimNao("MOVIMENTAESTOQUE", "Movimenta Estoque", "nei_fl_movimentaestoque"),
             Int("LOCALESTOQUE", "Local de Estoque", "nei_cd_localestoque"),
             Int("CODCSTORIGEM", "Origem", "nei_cd_cstorigem", kReq),
             Int("CODCST", "CST", "nei_cd_cst"),
             Int("CODCSOSN", "CSOSN", "nei_cd_csosn"),
             Num("ALIQUOTAICMS", "Alíquota ICMS", "nei_pc_icms", kReq),
             Num("PERCENTUALREDBC", "Redução BC", "nei_pc_redbc"),
             Num("VALORBCICMS", "Base ICMS", "nei_vl_bcicms"),
             Num("VALORICMS", "ICMS", "nei_vl_icms"),
             Num("VALORISENTO", "Isento", "nei_vl_isento"),
             Num("VALOROUTROS", "Outros", "nei_vl_outros"),
             Num("VALORICMSDESONERACAO", "ICMS Desonerado", "nei_vl_icmsdesoneracao"),
             Int("MOTIVOICMSDESONERACAO", "Motivo Desoneração", "nei_cd_motivodesoneracao"),
             Num("VALORBCICMSST", "Base ICMS ST", "nei_vl_bcicmsst"),
             Num("VALORICMSST", "ICMS ST", "nei_vl_icmsst"),
             Num("VALORBCICMSSTRETIDO", "Base ST Retido", "nei_vl_bcicmsstretido"),
             Num("PERCENTUALST", "Alíquota ST", "nei_pc_st"),
             Num("VALORICMSSUBSTITUTO", "ICMS Substituto", "nei_vl_icmssubstituto"),
             Num("VALORICMSSTRETIDO", "ICMS ST Retido", "nei_vl_icmsstretido"),
             Num("VALORBCICMSSTRETIDODEST", "Base ST Retido Destino", "nei_vl_bcicmsstretidodest"),
             Num("VALORICMSSTRETIDODEST", "ICMS ST Retido Destino", "nei_vl_icmsstretidodest"),
             Num("VALORBCFCP", "Base FCP", "nei_vl_bcfcp"),
             Num("ALIQUOTAFCP", "Alíquota FCP", "nei_pc_fcp"),
             Num("VALORFCP", "FCP", "nei_vl_fcp"),
             Num("VALORFCPRET", "FCP Retido", "nei_vl_fcpret"),
             Num("VALORBCFCPST", "Base FCP ST", "nei_vl_bcfcpst"),
             Num("ALIQUOTAFCPST", "Alíquota FCP ST", "nei_pc_fcpst"),
             Num("VALORFCPST", "FCP ST", "nei_vl_fcpst"),
             Num("VALORFCPSTRET", "FCP ST Retido", "nei_vl_fcpstret"),
             Num("VALORBCPIS", "Base PIS", "nei_vl_bcpis"),
             Num("ALIQUOTAPIS", "Alíquota PIS", "nei_pc_pis"),
             Num("VALORPIS", "PIS", "nei_vl_pis"),
             Int("CODCSTPIS", "CST PIS", "nei_cd_cstpis"),
             Num("VALORBCCOFINS", "Base COFINS", "nei_vl_bccofins"),
             Num("ALIQUOTACOFINS", "Alíquota COFINS", "nei_pc_cofins"),
             Num("VALORCOFINS", "COFINS", "nei_vl_cofins"),
             Int("CODCSTCOFINS", "CST COFINS", "nei_cd_cstcofins"),
             Num("IPI", "IPI", "nei_vl_ipi_informado"),
             Txt("IPIPERCENTUAL", "IPI em %", "nei_fl_ipipercentual", 1),
             Num("VALORIPI", "Valor IPI", "nei_vl_ipi"),
             Int("CODCSTIPI", "CST IPI", "nei_cd_cstipi"),
             Num("ALIQUOTAICMSORIGINAL", "Alíquota ICMS (XML)", "nei_pc_icms_original"),
             Num("PERCENTUALREDBCORIGINAL", "Redução BC (XML)", "nei_pc_redbc_original"),
             Num("VALORBCICMSORIGINAL", "Base ICMS (XML)", "nei_vl_bcicms_original"),
             Num("VALORICMSORIGINAL", "ICMS (XML)", "nei_vl_icms_original"),
             Int("CODCSTORIGINAL", "CST (XML)", "nei_cd_cst_original"),
             Int("CODCSOSNORIGINAL", "CSOSN (XML)", "nei_cd_csosn_original"),
             Num("VALORBCICMSSTORIGINAL", "Base ST (XML)", "nei_vl_bcicmsst_original"),
             Num("VALORICMSSTORIGINAL", "ICMS ST (XML)", "nei_vl_icmsst_original"),
             Num("VALORBCFCPSTORIGINAL", "Base FCP ST (XML)", "nei_vl_bcfcpst_original"),
             Num("ALIQUOTAFCPSTORIGINAL", "Alíquota FCP ST (XML)", "nei_pc_fcpst_original"),
             Int("CODAJUSTEAPURACAO", "Ajuste de Apuração", "nei_cd_ajusteapuracao"),
             Num("VALORBCICMSAJUSTEAPURACAO", "Base Ajuste", "nei_vl_bcicms_ajuste"),
             Num("ALIQUOTAICMSAJUSTEAPURACAO", "Alíquota Ajuste", "nei_pc_icms_ajuste"),
             Num("VALORICMSAJUSTEAPURACAO", "ICMS Ajuste", "nei_vl_icms_ajuste"),
             Num("VALOROUTROSAJUSTEAPURACAO", "Outros Ajuste", "nei_vl_outros_ajuste"),
             Memo("INFADICIONAIS", "Inf. Adicionais", "nei_tx_infadicionais"),
         });
  // An item may be split into several lots, such as 60 and 40 of 100 units, and each row points to
  // its item, not to the invoice. The invoice is reached through the item: a lot whose
  // CODNOTAENTRADAITEM is 310 reads CODIGONOTAENTRADA from item 310, and if that item belongs to
  // invoice 45 the value is 45. This allows lots to be selected by invoice without storing its key
  // twice. Both dates are required but QUANTIDADE is not, so a sum over the lots has to allow for
  // an empty quantity.
  Classe(t, "TNotaEntradaItemRastreabilidade", "notaentrada_item_rastreabilidade",
         {
             Chave("CODIGO", "Código", "nir_cd_rastreabilidade"),
             Int("CODNOTAENTRADAITEM", "Item", "nir_cd_notaentrada_item", kReq),
             Int("CONTROLE", "Controle", "nir_cd_controle", kReq),
             Txt("NUMERO", "Lote", "nir_ds_numero", 20, kReq),
             Num("QUANTIDADE", "Quantidade", "nir_qt_quantidade"),
             Data("DATAFABRICACAO", "Fabricação", "nir_dt_fabricacao", kReq),
             Data("DATAVALIDADE", "Validade", "nir_dt_validade", kReq),
             Txt("CODIGOAGREGACAO", "Código de Agregação", "nir_ds_codigoagregacao", 20),
             Ligado(Int("CODIGONOTAENTRADA", "Nota de Entrada", "nei_cd_nota_entrada"), "notaentrada_item",
                    "nir_cd_notaentrada_item", "nei_cd_notaentrada_item"),
         });
  // Links an inbound invoice to the NF-e it refers to, by access key and not by a row's key, so
  // the referenced document need not be in the database. The 44 digits also contain the model
  // (positions 21 and 22), the series (23 to 25) and the number (26 to 34), which are stored here
  // again in required columns; code that changes CHAVENFE has to change them with it. SUBSERIENFE
  // is not part of the access key, so its value has to come from elsewhere.
  Classe(t, "TNotaEntradaReferenciaNFe", "notaentrada_nfe_referencia",
         {
             Chave("CODIGO", "Código", "ner_cd_referencia"),
             Int("CODIGONF", "Nota de Entrada", "ner_cd_nota_entrada", kReq),
             Txt("CHAVENFE", "Chave NF-e", "ner_ds_chavenfe", 44, kReq),
             Int("NUMERONFE", "Número", "ner_cd_numeronfe", kReq),
             Int("MODELONFE", "Modelo", "ner_cd_modelonfe", kReq),
             Int("SERIENFE", "Série", "ner_cd_serienfe", kReq),
             Int("SUBSERIENFE", "Subsérie", "ner_cd_subserienfe", kReq),
         });
  // An invoice can have several rows here, one for each form of payment: 300.00 may be 100.00 in
  // one and 200.00 in another, so the amounts have to be summed to be compared with TOTALNOTA.
  // TIPOPAGAMENTO is a two-character text, which keeps a leading zero: "01" would be lost as a
  // code if it were handled as the integer 1. CODIGONF, the form and the amount are all required,
  // so an invoice without payment details has no row instead of an empty one.
  Classe(t, "TNotaEntradaFormaPagamento", "notaentrada_forma_pagamento",
         {
             Chave("CODIGO", "Código", "nep_cd_forma_pagamento"),
             Int("CODIGONF", "Nota de Entrada", "nep_cd_nota_entrada", kReq),
             Txt("TIPOPAGAMENTO", "Forma de Pagamento", "nep_ds_tipopagamento", 2, kReq),
             Num("VALOR", "Valor", "nep_vl_valor", kReq),
         });
  // A supplier's product code linked to a product of the company, learnt from its invoices.
  Classe(t, "TVinculoproduto", "vinculoproduto",
         {
             Chave("CODIGO", "Código", "vip_cd_vinculoproduto"),
             Int("CODPESSOA", "Fornecedor", "vip_cd_pessoa", kReq),
             Int("CODPRODUTO", "Produto", "vip_cd_produto", kReq),
             Txt("CODPRODUTOFORNECEDOR", "Cód. Produto Fornecedor", "vip_ds_codprodutofornecedor", 60, kReq),
             Num("FATORFORNECEDOR", "Fator Fornecedor", "vip_vl_fatorfornecedor", kReq),
             Txt("FATORMULTDIVFORNECEDOR", "Multiplica/Divide", "vip_fl_fatormultdivfornecedor", 1, kReq),
             Txt("CODIGOBARRASVINCULO", "Cód. Barras", "vip_ds_codigobarrasvinculo", 15),
             Ligado(Int("CODIGOEXTERNO", "Cód. Produto", "pro_cd_codigo_externo"), "produto", "vip_cd_produto",
                    "pro_cd_produto"),
             Ligado(Txt("DESCRICAO", "Produto", "pro_ds_nome", 120), "produto", "vip_cd_produto", "pro_cd_produto"),
             Ligado(Txt("ATIVO", "Ativo", "pro_fl_ativo", 1), "produto", "vip_cd_produto", "pro_cd_produto"),
             Ligado(Txt("CODIGOBARRAS", "Cód. Barras Produto", "pro_ds_codigobarras", 15), "produto",
                    "vip_cd_produto", "pro_cd_produto"),
         });
  // These are service invoices received from suppliers, not the company's own NFS-e. The names are
  // close: the table is nfs_entrada with prefix nse, while nfs is the prefix of the table nfse.
  // The key column is nse_cd_nes, which cannot be worked out from the table's name, so copy it as
  // written. Number, series and supplier are optional. The supplier is given by its key alone,
  // with no linked name, unlike in TNotaEntrada, so a listing has to fetch the name from pessoa.
  Classe(t, "TNFSEntrada", "nfs_entrada",
         {
             Chave("CODIGO", "Código", "nse_cd_nes"),
             Int("CODEMPRESA", "Cód. Empresa", "nse_cd_empresa", kReq),
             Int("NUMERO", "Número", "nse_cd_numero"),
             Int("SERIE", "Série", "nse_cd_serie"),
             Int("CODFORNECEDOR", "Fornecedor", "nse_cd_fornecedor"),
         });

  // ---- finance ----
  Classe(t, "TTituloReceber", "titulo_receber",
         {
             Chave("CODIGO", "Código interno", "tre_cd_titulo_receber"),
             Int("CODIGOEXTERNO", "Código", "tre_cd_codigo_externo"),
             Ligado(Txt("NOMECLIENTE", "Cliente", "pes_ds_nome", 60), "pessoa", "tre_cd_cliente", "pes_cd_pessoa"),
             Ligado(Int("CODEXCLIENTE", "Cód. Cliente", "pes_cd_codigo_externo"), "pessoa", "tre_cd_cliente",
                    "pes_cd_pessoa"),
             Data("VENCIMENTO", "Vencimento", "tre_dt_vencimento", kReq),
             Dinheiro("VALOR", "Valor", "tre_vl_titulo_receber", kReq),
             Int("CODCENTROCUSTO", "Centro de Custo", "tre_cd_centro_custo"),
             Ligado(Txt("NOMECENTROCUSTO", "Centro de Custo", "cec_ds_centro_custo", 60), "centro_custo",
                    "tre_cd_centro_custo", "cec_cd_centro_custo"),
             Int("CODDOCUMENTO", "Documento", "tre_cd_documentogerador"),
             Int("CODCLIENTE", "Cliente", "tre_cd_cliente", kReq),
             Int("CODPLANOCONTA", "Plano de Contas", "tre_cd_plano_conta"),
             Ligado(Txt("CODIGOPLANO", "Código Plano", "plc_ds_codigo_plano", 10), "plano_conta", "tre_cd_plano_conta",
                    "plc_cd_plano_conta"),
             Ligado(Txt("NOMEPLANOCONTA", "Plano de Contas", "plc_ds_plano_conta", 60), "plano_conta",
                    "tre_cd_plano_conta", "plc_cd_plano_conta"),
             Txt("NUMEROTITULO", "Número do Título", "tre_ds_numero_titulo", 20, kReq),
             Data("RECEBIMENTO", "Recebimento", "tre_dt_recebimento"),
             Dinheiro("VALORRECEBIDO", "Valor Recebido", "tre_vl_recebido"),
             Txt("DESCRICAO", "Descrição", "tre_ds_titulo_receber", 60, kReq),
             Dinheiro("DESCONTO", "Desconto", "tre_vl_desconto"),
             Dinheiro("ACRESCIMO", "Acréscimo", "tre_vl_acrescimo"),
             Txt("STATUS", "Status", "tre_fl_status", 1, kReq),
             Data("DATATITULO", "Data do Título", "tre_dt_titulo_receber", kReq),
             Int("CODEMPRESA", "Cód. Empresa", "tre_cd_empresa", kReq),
             Int("CODCONTARECEB", "Conta Recebimento", "tre_cd_conta_recebimento"),
             Int("CODTITULOCONVERT", "Título Convertido", "tre_cd_titulo_convertido"),
             Ligado(Txt("EMAILCLIENTE", "E-mail", "pes_ds_email", 60), "pessoa", "tre_cd_cliente", "pes_cd_pessoa"),
             Txt("NOSSONUMERO", "Nosso Número", "tre_ds_nosso_numero", 20),
             Txt("TIPODOCUMENTO", "Tipo Documento", "tre_fl_tipodocumento", 1),
             Int("PARCELA", "Parcela", "tre_cd_parcela"),
             Int("NUMPARCELAS", "Parcelas", "tre_cd_num_parcelas"),
             Ligado(Int("NUMEROBOLETOS", "Boletos", "numboleto"), "financeiro.countboletobytitulo",
                    "tre_cd_titulo_receber", "codtitulo"),
             Dinheiro("VALORDINHEIRO", "Valor Dinheiro", "tre_vl_valor_dinheiro"),
             Txt("MOTIVOBAIXA", "Motivo Baixa", "tre_ds_motivobaixa", 120),
             Memo("OBSERVACAO", "Observação", "tre_tx_observacoes"),
             Data("DATACOMPENSACAO", "Data Compensação", "tre_dt_datacompensacao"),
             Int("CODNFSEGERADA", "NFS-e", "tre_cd_codnfse"),
             Dinheiro("CREDITOUSOGERADO", "Crédito Gerado", "tre_vl_credito_uso_gerado"),
             Dinheiro("VALORPIX", "Valor Pix", "tre_vl_valor_pix"),
             Int("USUARIORECEBIMENTO", "Usuário Recebimento", "tre_cd_usuario_recebimento"),
             Int("MAQUINARECEBIMENTO", "Máquina Recebimento", "tre_cd_maquina_recebimento"),
         });
  // The bank columns are optional because an account need not be a bank account; CONTABANCARIA
  // says whether it is. CODIGOBANCO is the key of the bank's row, not its clearing number, which
  // is linked as COMPENSACAO and is a text so that "001" keeps its zeros. CNAB is linked the other
  // way round from the rest: this table's own key is matched to cbl_cd_conta in the boleto
  // configuration, so it relies on an account having one configuration. SALDOATUAL is a stored
  // column and not a sum of movements, so code that records a movement has to keep it in step.
  Classe(t, "TConta", "conta",
         {
             Chave("CODIGO", "Código interno", "con_cd_conta"),
             Int("CODIGOEXTERNO", "Código", "con_cd_codigo_externo"),
             Txt("DESCRICAO", "Descrição", "con_ds_conta", 120, kReq),
             SimNao("ATIVO", "Ativo", "con_fl_ativo", kReq),
             Dinheiro("SALDOATUAL", "Saldo Atual", "con_vl_saldo_atual", kReq),
             Memo("OBSERVACAO", "Observação", "con_tx_obs"),
             Int("CODEMPRESA", "Cód. Empresa", "con_cd_empresa", kReq),
             SimNao("CONTABANCARIA", "Conta Bancária", "con_fl_conta_bancaria", kReq),
             SimNao("GERABOLETO", "Gera Boleto", "con_fl_gera_boleto", kReq),
             Int("NUMEROCONTA", "Número da Conta", "con_cd_numero_conta"),
             Txt("DIGITOCONTA", "Dígito da Conta", "con_cd_digito_conta", 1),
             Int("NUMEROAGENCIA", "Número da Agência", "con_cd_agencia"),
             Int("DIGITOAGENCIA", "Dígito da Agência", "con_cd_digito_agencia"),
             Int("CODIGOBANCO", "Banco", "con_cd_banco"),
             // The bank list names its columns after the bank's name and clearing number.
             Ligado(Txt("NOMEBANCO", "Banco", "ban_ds_nome", 60), "auxiliares.banco", "con_cd_banco", "ban_cd_banco"),
             Ligado(Txt("COMPENSACAO", "Compensação", "ban_ds_numero", 3), "auxiliares.banco", "con_cd_banco",
                    "ban_cd_banco"),
             Int("PLANOCONTASCONTABIL", "Conta Contábil", "con_cd_planocontascontabil"),
             Ligado(Txt("CODIGOPLANO", "Código Plano", "pcc_ds_codigo_plano", 60), "plano_contas_contabil",
                    "con_cd_planocontascontabil", "pcc_cd_pcc"),
             Ligado(Txt("DESCPLANOCONTASCONTABIL", "Conta Contábil", "pcc_ds_plano_conta", 60), "plano_contas_contabil",
                    "con_cd_planocontascontabil", "pcc_cd_pcc"),
             Txt("CHAVE_PIX", "Chave Pix", "con_ds_conta_pix", 60),
             Ligado(Int("CNAB", "CNAB", "cbl_cd_cnab"), "financeiro.boleto_configuracao", "con_cd_conta", "cbl_cd_conta"),
             Int("CODIGOINSTFINANCEIRA", "Instituição Financeira", "con_cd_instfinanceira"),
             Ligado(Int("CODEXINSTFINANCEIRA", "Cód. Instituição", "pes_cd_codigo_externo"), "pessoa",
                    "con_cd_instfinanceira", "pes_cd_pessoa"),
             Ligado(Txt("NOMEINSTFINANCEIRA", "Instituição Financeira", "pes_ds_nome", 60), "pessoa",
                    "con_cd_instfinanceira", "pes_cd_pessoa"),
         });
  // Receivables and account movements show this description as NOMECENTROCUSTO, matching their own
  // column to cec_cd_centro_custo, so renaming the key or cec_ds_centro_custo here means changing
  // both of those blocks. A movement must have a cost centre while a receivable may go without
  // one. Because the name is read through the link, renaming a centre also changes how old records
  // appear. ATIVO and FIXO are required flags; CODIGOEXTERNO is the one optional property.
  Classe(t, "TCentroCusto", "centro_custo",
         {
             Chave("CODIGO", "Código interno", "cec_cd_centro_custo"),
             Int("CODIGOEXTERNO", "Código", "cec_cd_codigo_externo"),
             Txt("DESCRICAO", "Descrição", "cec_ds_centro_custo", 60, kReq),
             SimNao("ATIVO", "Ativo", "cec_fl_ativo", kReq),
             Int("CODEMPRESA", "Cód. Empresa", "cec_cd_empresa", kReq),
             SimNao("FIXO", "Fixo", "cec_fl_fixo", kReq),
         });
  // TIPODOCUMENTO and CODDOCUMENTO work as a pair: the first says what kind of record gave rise to
  // the movement and the second gives its key. A search by CODDOCUMENTO alone could mix kinds,
  // since key 70 may exist in more than one table. Both are optional, so a movement can stand
  // without a source document. The cost centre and the chart account are required here, though
  // optional in TTituloReceber, so a movement made from a receivable has to find values for them.
  // CODPLANOCONTAS points to plano_conta, not to the accounting chart.
  Classe(t, "TContaMovimento", "conta_movimento",
         {
             Chave("CODIGO", "Código interno", "com_cd_conta_movimento"),
             Int("CODIGOEXTERNO", "Código", "com_cd_codigo_externo"),
             Txt("DESCRICAO", "Descrição", "com_ds_conta_movimento", 60, kReq),
             Data("DATA", "Data", "com_dt_conta_movimento", kReq),
             Txt("TIPO", "Tipo", "com_fl_tipo", 1, kReq),
             Dinheiro("VALOR", "Valor", "com_vl_conta_movimento", kReq),
             Int("CODCONTA", "Conta", "com_cd_conta", kReq),
             Ligado(Txt("NOMECONTA", "Conta", "con_ds_conta", 60), "conta", "com_cd_conta", "con_cd_conta"),
             Int("CODUSUARIO", "Usuário", "com_cd_usuario", kReq),
             Int("CODEMPRESA", "Cód. Empresa", "com_cd_empresa"),
             Txt("TIPODOCUMENTO", "Tipo Documento", "com_fl_doc_origem", 1),
             Int("CODDOCUMENTO", "Documento", "com_cd_doc_origem"),
             Int("CODCENTROCUSTO", "Centro de Custo", "com_cd_centro_custo", kReq),
             Ligado(Txt("NOMECENTROCUSTO", "Centro de Custo", "cec_ds_centro_custo", 60), "centro_custo",
                    "com_cd_centro_custo", "cec_cd_centro_custo"),
             Int("CODPLANOCONTAS", "Plano de Contas", "com_cd_plano_contas", kReq),
             Ligado(Txt("NOMEPLANOCONTA", "Plano de Contas", "plc_ds_plano_conta", 60), "plano_conta",
                    "com_cd_plano_contas", "plc_cd_plano_conta"),
             Ligado(Txt("CODIGOPLANO", "Código Plano", "plc_ds_codigo_plano", 10), "plano_conta", "com_cd_plano_contas",
                    "plc_cd_plano_conta"),
             Txt("ESTORNADO", "Estornado", "com_fl_estornado", 1),
             Memo("OBS", "Observação", "com_ds_obs"),
             Int("CODCAIXA", "Caixa", "com_cd_caixa"),
             Txt("NIVELCONTA", "Nível Conta", "com_fl_nivelconta", 1),
         });
  // The accounting chart. The key, code and description columns are the names the queries of other
  // records join on; the rest follow the same pattern.
  Classe(t, "TPlanoContaContabil", "plano_contas_contabil",
         {
             Chave("CODIGO", "Código", "pcc_cd_pcc"),
             Txt("CODIGOPLANO", "Código Plano", "pcc_ds_codigo_plano", 60, kReq),
             Txt("DESCRICAO", "Descrição", "pcc_ds_plano_conta", 60, kReq),
             Int("PLANOCONTAPAI", "Plano de Conta Pai", "pcc_cd_plano_conta_pai", kReq),
             Int("NIVEL", "Nivel", "pcc_cd_nivel", kReq),
             Memo("FUNCAO", "Funcao", "pcc_tx_funcao"),
             Txt("TIPO", "Tipo", "pcc_fl_tipo", 1, kReq),
             Data("DATAINCLUSAO", "Data INCLUSAO", "pcc_dt_inclusao", kReq),
             Txt("PERMITEEXCLUIR", "Permite Excluir", "pcc_fl_permite_excluir", 1, kReq),
             Txt("NATUREZAOPERACAO", "Natureza Operação", "pcc_ds_natureza_operacao", 2, kReq),
             Int("CODEMPRESA", "Código da Empresa", "pcc_cd_empresa", kReq),
             Data("DATAALTERACAO", "Data alteração", "pcc_dt_alteracao"),
             Txt("IND_TIPO", "Tipo Indicador Sintetico / Analitico", "pcc_fl_ind_tipo", 1, kReq),
             Int("CODIGOCONTADOR", "Código da plano de contas contador", "pcc_cd_codigo_contador"),
         });
}

}  // namespace qv::datamodel::blocos
