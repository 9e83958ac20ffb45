// The cargo manifest (MDF-e) of the logged company with the twenty item kinds that hang from it.
// Grandchildren carry the manifest's code as a display field through their parent, so that one
// filter reads the rows of the whole manifest.
#include "datamodel/Blocos.h"

namespace qv::datamodel::blocos {

// Adds to t the field definitions of the manifest table and of the tables below it, one Classe
// call per class and table. Fourteen classes hold the manifest's key in a column of their own
// table, CODMDFE. The other six hang from one of those or from each other, and reach CODMDFE by a
// join: Ligado for one step, Ligado2 for two. A Ligado field names the joined table, the column on
// this side and the key on the other, so its value belongs to the other table. The payment classes
// share one prepared CODMDFE definition, which is adapted for the instalments.
void MapeiaMDFe(std::vector<TCampos>& t) {
  Classe(t, "TMDFe", "mdfe",
         {
             Chave("CODIGO", "Código", "mdf_cd_mdf"),
             Txt("CHAVEACESSO", "Chave de acesso do MDF-e", "mdf_ds_chave", 44),
             Int("NUMERO", "Número do MDF-e", "mdf_cd_nmdfe", kReq),
             DataHora("DATAHORAEMISSAO", "Data e hora de emissão do MDF-e", "mdf_dt_dhemi", kReq),
             Int("SERIE", "Série do MDF-e", "mdf_cd_serie", kReq),
             Txt("STATUS", "Status", "mdf_fl_status", 1),
             Int("MODELO", "Modelo do documento fiscal", "mdf_cd_modelo", kReq),
             DataHora("DATAHORASAIDA", "Data e hora de saída do MDF-e", "mdf_dt_dhsaida", kReq),
             Int("TIPOEMITENTE", "Tipo de emitente Do MDF-e", "mdf_cd_tipoemitente", kReq),
             Int("TIPOMODALIDATE", "Modalidade Do MDF-e", "mdf_cd_modalidade", kReq),
             Int("FORMAEMISSAO", "Tipo de emitente Do MDF-e", "mdf_cd_formaemissao", kReq),
             Int("CODMUNINI", "Código do Município de envio Do MDF-e", "mdf_cd_munini", kReq),
             Int("CODMUNFIM", "Código do Município de término prestação", "mdf_cd_munfim", kReq),
             Int("CODEMPRESA", "Cód. Empresa", "mdf_cd_empresa", kReq),
             Txt("CIOT", "Cód. Operação de Transporte", "mdf_cd_ciot", 12),
             Txt("OBSGERAL", "Observações Gerais", "mdf_ds_observacao", 2000),
             Txt("OBSFISCO", "Observações Fisco", "mdf_ds_observacaofisco", 2000),
             Num("VALORCARGA", "Valor da Carga para efeito de averbação", "mdf_vl_carga", kReq, teDinheiro),
             Num("QUANTIDADECARGA", "Quantidade de Carga", "mdf_vl_quantidadecarga"),
             Int("UNIDADE", "Unidade", "mdf_cd_unidade"),
             Int("AMBIENTE", "Ambiente Produção/Homologação", "mdf_fl_ambiente"),
             Int("RESPONSAVELSEGURO", "Responsável Seguro", "mdf_cd_responsavelseguro"),
             Int("TIPOTRANSPORTADOR", "Tipo de Transportador", "mdf_cd_tipotransportador"),
             Txt("TOTALIZADORMANUAL", "Status", "mdf_fl_totalizadormanual", 1),
             Memo("XML", "Xml", "mdf_tx_xml"),
             Txt("JUSTCONTIGENCIA", "Justificativa da entrada em contingência", "mdf_ds_justificativa", 256),
             DataHora("DATAHORACONT", "Data e hora da entrada em contingência", "mdf_dt_dhcont"),
             Txt("RECIBO", "Número do recibo do mdfe", "mdfe_ds_recibo", 15),
             Txt("PROTOCOLO", "Número do protocolo do mdfe", "mdfe_ds_protocolo", 15),
             Txt("JUSTIFICATIVACANCELAMENTO", "justificativa Cancelamento", "mdf_ds_justificativacancelamento", 255),
             Memo("XMLEVENTO", "Xml Evento", "mdf_tx_xmlevento"),
             Int("CODIGONUMERICOMDFE", "Código Numérico da Chave de Acesso", "mdf_cd_cmdfe"),
             Txt("POSSUEPRODUTOPREDOMINANTE", "Possui produto predominante", "mdf_fl_possueprodutopredominante", 1),
             Int("CATEGORIACOMBINACAOVEICULO", "Categoria veicular", "mdf_cd_categcombveic"),
             Txt("VERSAOPROC", "Versão do aplicativo", "mdf_ds_verproc", 20),
             Ligado(Txt("NOMEMUNINI", "Município de carregamento", "mun_ds_municipio", 60), "auxiliares.municipio",
                    "mdf_cd_munini", "mun_cd_municipio"),
             Ligado(Txt("NOMEMUNFIM", "Município de descarregamento", "mun_ds_municipio", 60), "auxiliares.municipio",
                    "mdf_cd_munfim", "mun_cd_municipio"),
         });

  // ---- waterway ----
  Classe(t, "TMDFeAquaviario", "mdfe_aquaviario",
         {
             ChaveDoBanco("mda_cd_mdfe_aquaviario"),
             Int("CODMDFE", "Código MDF-e", "mda_cd_mfe", kReq),
             Txt("IRIN", "Irin", "mda_ds_irin", 10, kReq),
             Int("TIPOEMBARCACAO", "Tipo de embarcação", "mda_cd_tipo_embarcacao", kReq),
             Txt("CODIGOEMBARCACAO", "Tipo de Embarcação", "mda_ds_codigo_embarcacao", 10, kReq),
             Txt("NOMEEMBARCACAO", "Nome da Embarcação", "mda_ds_nome_embarcacao", 60, kReq),
             Int("NUMEROVIAGEM", "Número da Viagem", "mda_cd_numero_viagem", kReq),
             Txt("CODIGOPORTOEMBARQUE", "Código do porto de embarque", "mda_ds_porto_embarque", 5, kReq),
             Txt("CODIGOPORTODESEMBARQUE", "Código do porto de desembarque", "mda_ds_porto_destino", 5, kReq),
             Txt("CODIGOPORTOTRANSBORDO", "Código do porto de transbordo", "mda_ds_porto_transbordo", 60),
             Int("TIPONAVEGACAO", "Tipo de navegação", "mda_cd_tipo_navegacao"),
         });
  // A manifest can have several terminals, one row apiece. Code and name are both stored in the
  // row and both marked required, since no join supplies the name from the code. The mdt_ prefix,
  // and even the column mdt_cd_mdfe, occur again in mdfe_unidade_transporte, so a query over both
  // tables must qualify its columns.
  Classe(t, "TMDFeTerminais", "mdfe_terminais",
         {
             ChaveDoBanco("mdt_cd_mdfe_terminais"),
             Int("CODMDFE", "Código MDF-e", "mdt_cd_mdfe", kReq),
             Txt("CODIGOTERMINAL", "Código do Terminal", "mdt_ds_codigo_terminal", 8, kReq),
             Txt("NOME", "Nome do Terminal", "mdt_ds_nome_terminal", 60, kReq),
             Int("TIPO", "Tipo", "mdt_cd_tipo", kReq),
         });
  // These rows point straight at the manifest and not at the mdfe_aquaviario row, although both
  // describe water transport. A query that wants the vessel together with its convoy has to match
  // the two tables on the manifest code, mda_cd_mfe against mdc_cd_mdfe.
  Classe(t, "TMDFeEmbarcacaoComboio", "mdfe_embarcacao_comboio",
         {
             ChaveDoBanco("mdc_cd_embarcacao_comboio"),
             Int("CODMDFE", "Código MDF-e", "mdc_cd_mdfe", kReq),
             Int("IDENTIFICACAO", "Tipo", "mdc_ds_codigo_comboio", kReq),
             Txt("BALSA", "Nome do Terminal", "mdc_ds_identificacao_balsa", 60, kReq),
         });
  // The cargo unit belongs to the manifest as a whole: no field ties it to a CT-e or to a
  // transport unit. IDENTIFICACAO is text of up to 20 characters, so an identifier such as 00123
  // keeps its leading zeros.
  Classe(t, "TMDFeUnidadeCarga", "mdfe_unidade_carga",
         {
             ChaveDoBanco("mca_cd_unidade_carga"),
             Int("CODMDFE", "Código MDF-e", "mca_cd_mdfe", kReq),
             Txt("IDENTIFICACAO", "Identificação da carga", "mca_ds_unidade_carga", 20, kReq),
             Int("TIPO", "Tipo Unidade de carga", "mca_cd_tipo_unidade", kReq),
         });
  // Same shape as the cargo unit, but a table of its own with its own type code. It is also
  // distinct from TMDFeCTeInfUnidadeTransp below, whose rows belong to one CT-e of the manifest; a
  // unit stored here says nothing about which CT-e it carries.
  Classe(t, "TMDFeUnidadeTransporte", "mdfe_unidade_transporte",
         {
             ChaveDoBanco("mdt_cd_unidade_transporte"),
             Int("CODMDFE", "Código MDF-e", "mdt_cd_mdfe", kReq),
             Txt("IDENTIFICACAO", "Identificação do transporte", "mdt_ds_unidade_transporte", 20, kReq),
             Int("TIPO", "Tipo Unidade de transporte", "mdt_cd_tipo_unidade", kReq),
         });

  // ---- linked CT-e with their transport units, seals and dangerous goods ----
  Classe(t, "TMDFeCTe", "mdfe_cte",
         {
             ChaveDoBanco("mde_cd_mcte"),
             Int("CODMDFE", "Código MDF-e", "mde_cd_mdfe", kReq),
             Int("CODCTE", "Código do CT-e", "mde_cd_cte", kReq),
             Ligado(Int("NUMEROCTE", "Número do CT-e", "cte_cd_nct", kReq), "cte", "mde_cd_cte", "cte_cd_cte"),
             Ligado(Txt("CHAVECTE", "Chave do CT-e", "cte_ds_chave", 44, kReq), "cte", "mde_cd_cte", "cte_cd_cte"),
             Ligado(Num("VALORCARGA", "Valor da Carga para efeito de averbação", "cte_vl_vcarga", 0, teDinheiro), "cte",
                    "mde_cd_cte", "cte_cd_cte"),
             Ligado(Num("PESOTOTAL", "Peso total em Kg ", "cte_vl_qcarga"), "cte", "mde_cd_cte", "cte_cd_cte"),
             Int("CONTROLE", "Controle Vínculo", "mde_cd_controle"),
         });
  // CODMDFECTE holds the key of the link row in mdfe_cte (mde_cd_mcte), not the code of the CT-e
  // itself (mde_cd_cte). CODMDFE is then read from that link row: a unit with mut_cd_mcte 5 finds
  // link row 5, and if its mde_cd_mdfe is 2 the unit shows manifest 2. Mixing up the two codes
  // would attach the unit to another manifest or to none.
  Classe(t, "TMDFeCTeInfUnidadeTransp", "mdfe_cte_infunitransp",
         {
             Chave("CODIGO", "Código", "mut_cd_munitransp"),
             Int("CODMDFECTE", "Código MDF-e Cte", "mut_cd_mcte", kReq),
             Int("TIPOUNIDADETRANSPORTE", "Tipo Unidade Transporte", "mut_cd_tpunitransp", kReq),
             Txt("INDICADORUNITTRANSP", "Ind. Unidade Transporte", "mut_ds_idunitransp", 20, kReq),
             Int("CONTROLE", "Controle Vínculo Cte", "mut_cd_controle"),
             Int("CONTROLEUNITARIO", "Controle Unitário", "mut_cd_controleunitario"),
             Ligado(Int("CODMDFE", "Código MDF-e", "mde_cd_mdfe"), "mdfe_cte", "mut_cd_mcte", "mde_cd_mcte"),
         });
  // A seal sits three levels below the manifest, so its CODMDFE needs two joins. With
  // mul_cd_munitransp 8, the first join finds unit 8; if that unit has mut_cd_mcte 5, the second
  // finds link row 5 and reads its mde_cd_mdfe, say 2. CODMDFECTE stops after the first join and
  // gives 5. Both definitions spell out the same first step, so a change to the unit's key or
  // foreign key has to be made in both.
  Classe(t, "TMDFeCTeLacreUnidadeTransp", "mdfe_cte_infunitransp_lacre",
         {
             Chave("CODIGO", "Código", "mul_cd_munitransplacre"),
             Int("CODINFUNITRANSP", "Código Inf. Unid. Transp.", "mul_cd_munitransp", kReq),
             Txt("NUMEROLACRE", "Número Lacre Unid. Transp.", "mul_ds_numerolacre", 20, kReq),
             Int("CONTROLE", "Controle Vínculo Cte", "mul_cd_controle"),
             Int("CONTROLEUNITARIO", "Controle Unitário", "mul_cd_controleunitario"),
             Ligado(Int("CODMDFECTE", "Código MDF-e Cte", "mut_cd_mcte"), "mdfe_cte_infunitransp",
                    "mul_cd_munitransp", "mut_cd_munitransp"),
             Ligado2(Int("CODMDFE", "Código MDF-e", "mde_cd_mdfe"), "mdfe_cte_infunitransp", "mul_cd_munitransp",
                     "mut_cd_munitransp", "mdfe_cte", "mut_cd_mcte", "mde_cd_mcte"),
         });
  // Dangerous goods hang from the CT-e link row, beside the transport units and not under them, so
  // one join is enough for CODMDFE. NUMEROONU is text because UN numbers have four digits and may
  // begin with zeros: 0004 would become 4 as an integer. The total quantity is text as well, so
  // code that adds quantities up has to parse them first.
  Classe(t, "TMDFeCTeDadosProdPerigosos", "mdfe_cte_prodperigosos",
         {
             Chave("CODIGO", "Código", "mpp_cd_mprodperigosos"),
             Int("CODMDFECTE", "Código MDF-e Cte", "mpp_cd_mcte", kReq),
             Txt("NUMEROONU", "Número ONU", "mpp_ds_numeroonu", 4, kReq),
             Txt("NOMEPRODEMBARQUE", "Nome Produto Embarque", "mpp_ds_nomeprodembarque", 150),
             Txt("CLASSERISCO", "Classe e Risco", "mpp_ds_classerisco", 40),
             Txt("GRUPOEMBALAGEM", "Grupo Embalagem", "mpp_ds_grupoembalagem", 6),
             Txt("QUANTTOTALPROD", "Quant. Total Produto", "mpp_ds_quanttotalprod", 20, kReq),
             Txt("QUANTTIPOVALUMES", "Quant. Tipo Volumes", "mpp_ds_quanttipovolumes", 60),
             Int("CONTROLE", "Controle Vínculo Cte", "mpp_cd_controle"),
             Int("CONTROLEUNITARIO", "Controle Unitário", "mpp_cd_controleunitario"),
             Ligado(Int("CODMDFE", "Código MDF-e", "mde_cd_mdfe"), "mdfe_cte", "mpp_cd_mcte", "mde_cd_mcte"),
         });

  // ---- freight payment with its components and instalments ----
  Classe(t, "TMDFeFormaPagamentoFrete", "mdfe_forma_pagamento_frete",
         {
             ChaveDoBanco("mfp_cd_forma_pag_frete"),
             Int("CODMDFE", "Código MDF-e", "mfp_cd_mdfe", kReq),
             Txt("NOMERESPONSAVELPAGFRETE", "Nome do Responsável", "mfp_ds_responsavel", 60),
             Int("TIPOPESSOARESPAGFRETE", "Tipo Pessoa Resp. Pag. Frete", "mfp_cd_tipopessoa_resp_pag_frete", kReq),
             Txt("CNPJRESPPAGFRETE", "Cnpj Resp. Pag. Frete", "mfp_ds_cnpj_resp_pag_frete", 20),
             Txt("CPFRESPPAGFRETE", "Cpf Resp. Pag. Frete", "mfp_ds_cpf_resp_pag_frete", 20),
             Txt("IDEESTRANGRESPPAGFRETE", "Id Estrangeiro Resp. Pag. Frete", "mfp_ds_idestrangeiro_resp_pag_frete",
                 20),
             Int("CODBANCO", "Cód Banco", "mfp_cd_banco"),
             Ligado(Txt("COMPENSACAO", "Compensação", "ban_ds_numero", 3), "auxiliares.banco", "mfp_cd_banco",
                    "ban_cd_banco"),
             Ligado(Txt("NOMEBANCO", "Nome Banco", "ban_ds_nome", 60), "auxiliares.banco", "mfp_cd_banco",
                    "ban_cd_banco"),
             Txt("AGENCIA", "Número Agência", "mfp_ds_agencia", 10),
             Txt("CNPJINSTPAGAMENTO", "Cnpj Instituição. Pagamento", "mfp_ds_cnpj_inst_pagamento", 20),
             Int("CONTROLE", "Controle Vínculo", "mfp_cd_controle"),
             Txt("PIX", "Chave PIX", "mfp_ds_chavepix", 60),
             Int("INDALTODESEMP", "Indicador de alto desempenho ", "mfp_cd_indaltodesemp"),
         });
  // Prepared once because both the components and the instalments reach the manifest through the
  // payment row. As it stands it fits the component: a row with mff_cd_forma_pag_frete 7 finds
  // payment 7 and takes that row's mfp_cd_mdfe as CODMDFE. It is const, so a variant for another
  // table has to be made on a copy.
  const Def mdfeDoPagamento = Ligado(Int("CODMDFE", "Código MDF-e", "mfp_cd_mdfe"), "mdfe_forma_pagamento_frete",
                                     "mff_cd_forma_pag_frete", "mfp_cd_forma_pag_frete");
  // The parent key and CONTROLE are marked required here, while CONTROLE on the payment itself is
  // not. CODMDFE comes from the prepared definition and so belongs to the payment's table: moving
  // a component to another manifest means changing CODMDFEFORMPAGFRETE, or the payment's own
  // manifest code. The value, the contract total and the advance are three separate required
  // amounts, and the mapping does not relate them to one another.
  Classe(t, "TMDFeFormaPagamentoFreteComponente", "mdfe_form_pag_frete_componente",
         {
             Chave("CODIGO", "Código", "mff_cd_form_pag_frete_comp"),
             Int("CODMDFEFORMPAGFRETE", "Código Forma Pag Frete MDF-e", "mff_cd_forma_pag_frete", kReq),
             Int("TIPOCOMPONENTE", "Tipo Pagamento Componente", "mff_cd_tipo_componente", kReq),
             Num("VALORCOMPONENTE", "Valor do Componente", "mff_vl_componente", kReq, teDinheiro),
             Txt("DESCRICAOCOMPONENTE", "Descrição do Componente", "mff_ds_descricao", 60),
             Num("VALORTOTALCONTRATO", "Valor Total Contrato", "mff_vl_total_contrato", kReq, teDinheiro),
             Int("FORMAPAGAMENTOCOMPONENTE", "Forma Pagamento Componente", "mff_cd_forma_pagamento", kReq),
             Int("CONTROLE", "Controle Vínculo", "mff_cd_controle", kReq),
             Int("CONTROLEUNITARIO", "Controle Unitário", "mff_cd_controleunitario"),
             mdfeDoPagamento,
             Num("VALORADIANTAMENTO", "Valor Adiantamento", "mff_vl_adiantamento", kReq, teDinheiro),
         });
  // The instalments need the same joined table, key, column and caption as the components, and
  // differ in the foreign key alone. Working on a copy leaves the definition already given to the
  // component class as it was, and a later change to the caption or the joined table in
  // mdfeDoPagamento reaches both classes.
  Def mdfeDoPrazo = mdfeDoPagamento;
  // The copied foreign key is a column of the components' table, which the instalments' table does
  // not map, so it must be replaced before the definition goes into the list below. Afterwards
  // both sides of the join carry the same column name, mfp_cd_forma_pag_frete: here the foreign
  // key, in the payment's table the primary key. Any SQL built from it therefore has to qualify
  // the column with its table.
  mdfeDoPrazo.fk = "mfp_cd_forma_pag_frete";
  // One row per instalment: a payment split in three takes three rows with the same
  // CODMDFEFORMPAGFRETE, numbered 1, 2 and 3, each with its own due date and value. Watch two
  // column names that differ by a letter or a suffix: mfp_cd_form_pag_frete_prazo is the
  // instalment's own key, mfp_cd_forma_pag_frete the payment it belongs to. The mfp_ prefix is the
  // payment table's too.
  Classe(t, "TMDFeFormaPagamentoFretePrazo", "mdfe_forma_pagamento_prazo",
         {
             Chave("CODIGO", "Código", "mfp_cd_form_pag_frete_prazo"),
             Int("CODMDFEFORMPAGFRETE", "Código Forma Pag Frete MDF-e", "mfp_cd_forma_pag_frete", kReq),
             Int("NUMEROPARCELA", "Número Parcela", "mfp_cd_numero_parcela", kReq),
             Data("VENCIMENTOPARCELA", "Vencimento Parcela", "mfp_dt_vencimento_parcela", kReq),
             Num("VALORPARCELA", "Valor Parcela", "mfp_vl_valor_parcela", kReq, teDinheiro),
             Int("CONTROLE", "Controle Vínculo", "mfp_cd_controle", kReq),
             Int("CONTROLEUNITARIO", "Controle Unitário", "mfp_cd_controleunitario"),
             mdfeDoPrazo,
         });

  // ---- documents, vehicles, route, drivers, tolls, product, insurance ----
  Classe(t, "TMDFeNFe", "mdfe_nfe",
         {
             ChaveDoBanco("mde_cd_mnfe"),
             Int("CODMDFE", "Código MDF-e", "mde_cd_mdfe", kReq),
             // The code of the company's own NF-e, which the number and key are joined on: an integer, as the
             // NF-e's key is, so the join compares like with like.
             Int("CODNFe", "Chave da NF-e", "mde_cd_nfe"),
             Ligado(Int("NUMERONFE", "Número do NF-e", "nfe_cd_numeronfe"), "nfe", "mde_cd_nfe", "nfe_cd_nfe"),
             Ligado(Txt("CHAVENFE", "Chave do NF-e", "nfe_ds_chaveacesso", 44), "nfe", "mde_cd_nfe", "nfe_cd_nfe"),
             Txt("CHAVENFETERCEIROS", "Chave do NF-e", "mde_ds_chave", 44),
             Int("EMISSAO", "Tipo Emissão", "mde_fl_emissor", kReq),
             Txt("SEGUNDOCODIGOBARRAS", "Segundo código Barras", "mde_ds_segundocodigobarras", 36),
         });
  // The row stores which vehicle travels and whether it is the main one. Plate, licensing state
  // and description are read from veiculo through mdv_cd_veiculo, so a correction in the vehicle's
  // record also shows on manifests entered earlier. To change the plate of a manifest, change
  // CODVEICULO and not PLACA.
  Classe(t, "TMDFeVeiculo", "mdfe_veiculo",
         {
             ChaveDoBanco("mdv_cd_mdv"),
             Int("CODVEICULO", "Código Veículo", "mdv_cd_veiculo", kReq),
             Txt("PRINCIPAL", "Veículo Principal", "mdv_fl_principal", 1, kReq),
             Ligado(Txt("PLACA", "Placa", "vei_ds_placa", 10, 0, tePlaca), "veiculo", "mdv_cd_veiculo",
                    "vei_cd_veiculo"),
             Ligado(Int("CODUF", "Código da UF em que veículo está licenciado", "vei_cd_uf"), "veiculo",
                    "mdv_cd_veiculo", "vei_cd_veiculo"),
             Int("CODMDFE", "Código MDF-e", "mdv_cd_mdfe", kReq),
             Ligado(Txt("DESCRICAO", "Descrição Veículo", "vei_ds_descricao", 50), "veiculo", "mdv_cd_veiculo",
                    "vei_cd_veiculo"),
         });
  // A route through two states takes two rows with the same CODMDFE and different CODUF. The
  // state's code is stored here, unlike the CODUF of TMDFeVeiculo, which comes from the vehicle's
  // record. The abbreviation and the name follow from it by the same join. No field holds the
  // position of a state within the route.
  Classe(t, "TMDFePercurso", "mdfe_percurso",
         {
             ChaveDoBanco("mdp_cd_mdp"),
             Int("CODMDFE", "Código MDF-e", "mdp_cd_mdfe", kReq),
             Int("CODUF", "Código MDF-e", "mdp_cd_codestado", kReq),
             Ligado(Txt("UF", "UF do percurso", "est_ds_uf", 2), "auxiliares.estado", "mdp_cd_codestado",
                    "est_cd_est"),
             Ligado(Txt("DESCRICAOUF", "Descrição do percurso", "est_ds_estado", 60), "auxiliares.estado",
                    "mdp_cd_codestado", "est_cd_est"),
         });
  // No joined fields: supplier and payer are kept as plain CNPJ text, without a link to pessoa.
  // Twenty characters leave room for the punctuated form, as 14 digits and 4 marks make 18. The
  // voucher number may be left out, while both CNPJs, the value and the type are marked required.
  Classe(t, "TMDFeValePedagio", "mdfe_valepedagio",
         {
             ChaveDoBanco("mvp_cd_mvpe"),
             Int("CODMDFE", "Código MDF-e", "mvp_cd_mfde", kReq),
             Txt("CNPJFORNECEDOR", "CNPJ do fornecedor", "mvp_ds_cnpjfornecedore", 20, kReq),
             Txt("CNPJRESPOSANVEL", "CNPJ do responsável", "mvp_ds_cnpjresponsavel", 20, kReq),
             Txt("NUMERO", "número do comprovante", "mvp_ds_numero", 20),
             Num("VALORVALEPEDAGIO", "Valor do Vale", "mvp_vl_valorvale", kReq, teDinheiro),
             Int("TIPO", "Tipo do Vale Pedágio", "mvp_cd_tipo", kReq),
         });
  // Apart from the manifest code only INFORMALOTACAO is marked required. Loading and unloading
  // places can each be given as a postal code or as latitude and longitude; all six fields are
  // optional, so a row may use either form. The manifest has a flag of its own,
  // POSSUEPRODUTOPREDOMINANTE, and nothing in the mapping keeps it in step with the rows here. The
  // mpp_ prefix is shared with mdfe_cte_prodperigosos.
  Classe(t, "TMDFeProdutoPredominante", "mdfe_produto_predominante",
         {
             ChaveDoBanco("mpp_cd_prod_pred"),
             Int("CODMDFE", "Código MDF-e", "mpp_cd_mdfe", kReq),
             Int("TIPOCARGA", "Tipo de Carga", "mpp_cd_tipo_carga"),
             Txt("DESCRICAOPRODUTO", "Descrição Produto", "mpp_ds_descricao_produto", 120),
             Txt("CEAN", "CEAN Produto", "mpp_ds_cean", 14),
             Txt("NCM", "NCM Produto", "mpp_ds_ncm", 8),
             Txt("INFORMALOTACAO", "Informa Lotação", "mpp_fl_lotacao", 1, kReq),
             Txt("CEPCARREGAMENTO", "CEP Local Carregamento", "mpp_ds_cep_local_carregamento", 10),
             Num("LATITUDECARREGAMENTO", "Latitude Carregamento", "mpp_vl_latitude_carregamento"),
             Num("LONGITUDECARREGAMENTO", "Longitude Carregamento", "mpp_vl_longitude_carregamento"),
             Txt("CEPDESCARREGAMENTO", "CEP Local Descarregamento", "mpp_ds_cep_local_descarregamento", 10),
             Num("LATITUDEDESCARREGAMENTO", "Latitude Descarregamento", "mpp_vl_latitude_descarregamento"),
             Num("LONGITUDEDESCARREGAMENTO", "Longitude Descarregamento", "mpp_vl_longitude_descarregamento"),
         });
  // Two codes name the same driver. CODMOTORISTA is the key of pessoa and is what the row stores;
  // CODEXMOTORISTA is the external code read from that person. If the row stores 15, the join
  // finds person 15 and shows, for instance, external code 200 with the name. Storing 200 in
  // CODMOTORISTA would select a different person.
  Classe(t, "TMDFeMotorista", "mdfe_motorista",
         {
             ChaveDoBanco("mdm_cd_mdm"),
             Int("CODMDFE", "Código MDF-e", "mdm_cd_mdfe", kReq),
             Int("CODMOTORISTA", "Código do motorista", "mdm_cd_motorista", kReq),
             Ligado(Int("CODEXMOTORISTA", "Motorista", "pes_cd_codigo_externo"), "pessoa", "mdm_cd_motorista",
                    "pes_cd_pessoa"),
             Ligado(Txt("NOMEMOTORISTA", "Motorista", "pes_ds_nome", 60), "pessoa", "mdm_cd_motorista",
                    "pes_cd_pessoa"),
         });
  // The type of the responsible person is marked required, but neither the CNPJ nor the CPF is, so
  // a row that fills just one of them is accepted by these marks. RESPONSAVELSEGURO exists on
  // TMDFe too, in a separate column; the two are not linked. The key mds_cd_seguro is what the
  // endorsements below refer to.
  Classe(t, "TMDFeSeguro", "mdfe_seguro",
         {
             ChaveDoBanco("mds_cd_seguro"),
             Int("CODMDFE", "Código MDF-e", "mds_cd_mdfe", kReq),
             Int("TIPOPESSOARESPSEGURO", "Tipo Pessoa Resp. Seguro", "mds_cd_tipopessoarespseguro", kReq),
             Txt("CNPJRESPSEGURO", "Cnpj Resp. Seguro", "mds_ds_cnpjrespseguro", 20),
             Txt("CPFRESPSEGURO", "Cpf Resp. Seguro", "mds_ds_cpfrespseguro", 20),
             Txt("NOMESEGURADORA", "Nome da Seguradora", "mds_ds_nomeseguradora", 30),
             Txt("CNPJSEGURADORA", "Cnpj da Seguradora", "mds_ds_cnpjseguradora", 20),
             Txt("APOLICESEGURADORA", "Apólice da Seguradora", "mds_ds_apoliceseguradora", 20),
             Int("RESPONSAVELSEGURO", "Responsável Seguro", "mds_cd_responsavelseguro"),
             Int("CONTROLE", "Controle Vínculo", "mds_cd_controle"),
         });
  // An insurance can have several endorsement numbers, so they get a table of their own and reach
  // the manifest through the insurance: mda_cd_seguro 4 finds insurance 4, whose mds_cd_mdfe
  // supplies CODMDFE. An endorsement therefore cannot be stored for a manifest that has no
  // insurance row to point at. Its mda_ prefix also belongs to mdfe_aquaviario.
  Classe(t, "TMDFeSeguroAverbacao", "mdfe_seguro_averbacao",
         {
             Chave("CODIGO", "Código", "mda_cd_averbseguro"),
             Int("CODMDFESEGURO", "Código Seguro MDF-e", "mda_cd_seguro", kReq),
             Txt("NUMEROAVERBACAO", "Número Averbação", "mda_ds_averbacao", 40, kReq),
             Int("CONTROLE", "Controle Vínculo", "mda_cd_controle"),
             Int("CONTROLEUNITARIO", "Controle Unitário", "mda_cd_controleunitario"),
             Ligado(Int("CODMDFE", "Código MDF-e", "mds_cd_mdfe"), "mdfe_seguro", "mda_cd_seguro", "mds_cd_seguro"),
         });
}

}  // namespace qv::datamodel::blocos
