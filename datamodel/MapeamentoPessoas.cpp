// Mapping blocks of the person register's records (identity, roles, addresses, client terms, tags)
// and of the small registers they point to: job functions, sectors, payment forms, routes,
// commission schemes and price tables.

#include "datamodel/Blocos.h"

namespace qv::datamodel::blocos {

namespace pessoas_detail {

// The person's company and network, read beside every identity record.
Def EmpresaPessoa(std::string_view colPessoa) {
  // The column read belongs to pessoa, while colPessoa names the calling record's own column that
  // holds the person's key. With "pju_cd_pessoa", the company is pes_cd_empresa of the pessoa row
  // whose pes_cd_pessoa equals pju_cd_pessoa. The field name is fixed, so a block can use this for
  // one person; a second call in the same block would repeat CODEMPRESAPESSOA.
  return Ligado(Int("CODEMPRESAPESSOA", "Empresa Pessoa", "pes_cd_empresa"), "pessoa", colPessoa, "pes_cd_pessoa");
}
// Takes the same argument as EmpresaPessoa and must be given the same column in a block, so that
// company and network come from one and the same pessoa row.
Def RedePessoa(std::string_view colPessoa) {
  // The four blocks that use this map no network column of their own: the value lives on the
  // person, and moving a person to another network changes what they read without touching their
  // rows.
  return Ligado(Int("CODREDEPESSOA", "Rede Pessoa", "pes_cd_rede"), "pessoa", colPessoa, "pes_cd_pessoa");
}

}  // namespace pessoas_detail

// The helpers read their arguments by position: field name, label, column, then for text the
// length, then the flags, then the edit type. A field with an edit type but no flag must therefore
// still pass 0 in the flag's place, as CNPJ does with "20, 0, teCNPJ"; Num has no length, so
// LIMITECREDITO passes just "0, teDinheiro". A field wrapped in Ligado names a column of another
// table, followed by that table, the record's own linking column and the column it must equal.
// Class and field names are plain strings, so the compiler does not notice a misspelt one.
void MapeiaPessoas(std::vector<TCampos>& t) {
  using namespace pessoas_detail;

  // RAZAOSOCIAL is the one field this block requires. CODPESSOA is not marked, though the company
  // and network at the end are found through it: a row without it matches no person and has
  // neither. The CNPJ length of 20 leaves room for the punctuated form, which takes 18 characters
  // (00.000.000/0000-00), so the column can hold the number with or without its mask.
  Classe(t, "TPessoaJuridica", "pessoa_juridica",
         {
             Chave("CODIGO", "Código", "pju_cd_pessoajuridica"),
             Int("CODPESSOA", "Pessoa", "pju_cd_pessoa"),
             // A Brazilian company's, which the person window requires while the address is in Brazil;
             // one abroad has none (the NF-e names it by its foreign id).
             Txt("CNPJ", "CNPJ", "pju_ds_cnpj", 20, 0, teCNPJ),
             Txt("INSCRICAOESTADUAL", "Inscrição Estadual", "pju_ds_inscricaoestadual", 20),
             Txt("INSCRICAOMUNICIPAL", "Inscrição Municipal", "pju_ds_inscricaomunicipal", 20),
             Txt("SUFRAMA", "Suframa", "pju_ds_suframa", 10),
             Txt("CONTATO", "Contato", "pju_ds_contato", 60),
             Txt("TIPOCONTRIBUINTE", "Tipo Contribuinte", "pju_fl_tipocontribuinte", 1),
             Txt("RAZAOSOCIAL", "Razão Social", "pju_ds_razaosocial", 60, kReq),
             EmpresaPessoa("pju_cd_pessoa"),
             RedePessoa("pju_cd_pessoa"),
         });

  // Nothing here is required, so an empty record passes the mapping and any demand has to come
  // from the code that edits it. The person's name is not among the fields either: it is
  // pes_ds_nome in pessoa, as the client block reads it, and FANTASIAAPELIDO is just the nickname.
  // A punctuated CPF takes 14 of the 15 characters (000.000.000-00). INSCRICAOESTADUAL holds 15
  // characters here against 20 for a company, so a value copied from a company record may not fit.
  Classe(t, "TPessoaFisica", "pessoa_fisica",
         {
             Chave("CODIGO", "Código", "pfi_cd_pessoafisica"),
             Int("CODPESSOA", "Pessoa", "pfi_cd_pessoa"),
             // As the CNPJ: a Brazilian's, required by the person window for an address in Brazil only.
             Txt("CPF", "CPF", "pfi_ds_cpf", 15, 0, teCPF),
             Txt("INSCRICAOESTADUAL", "Inscrição Estadual", "pfi_ds_ie", 15),
             Txt("REGISTROGERAL", "RG", "pfi_ds_rg", 10),
             Txt("ORGAORG", "Órgão Expedidor", "pfi_ds_orgaoexpedidorrg", 5),
             Data("DATARG", "Data Emissão RG", "pfi_dt_dataemissaorg"),
             Txt("CTPS", "CTPS", "pfi_ds_ctps", 10),
             Data("DATACTPS", "Data Emissão CTPS", "pfi_dt_dataemissaoctps"),
             Txt("CNH", "CNH", "pfi_ds_cnh", 15),
             Txt("CATEGORIACNH", "Categoria CNH", "pfi_ds_categoriacnh", 2),
             Data("DATAPRIMEIRACNH", "Primeira Habilitação", "pfi_dt_primeirahabilitacao"),
             Data("DATAVALIDADECNH", "Validade CNH", "pfi_dt_validadecnh"),
             Txt("NOMEPAI", "Nome do Pai", "pfi_ds_nomepai", 60),
             Txt("NOMEMAE", "Nome da Mãe", "pfi_ds_nomemae", 60),
             Txt("SEXO", "Sexo", "pfi_fl_sexo", 1),
             Txt("ESTADOCIVIL", "Estado Civil", "pfi_fl_estadocivil", 1),
             Txt("NOMECONJUGE", "Cônjuge", "pfi_ds_nomeconjuge", 60),
             Data("DATANASCIMENTO", "Data Nascimento", "pfi_dt_nascimento"),
             Txt("NATURALIDADE", "Naturalidade", "pfi_ds_naturalidade", 60),
             Txt("PISPASEPCTPS", "PIS/PASEP", "pfi_ds_pispasepctps", 15),
             Txt("TIPOCONTRIBUINTE", "Tipo Contribuinte", "pfi_fl_tipocontribuinte", 1),
             Txt("FANTASIAAPELIDO", "Apelido", "pfi_ds_fantasia_apelido", 60),
             EmpresaPessoa("pfi_cd_pessoa"),
             RedePessoa("pfi_cd_pessoa"),
         });

  // A reduced form of TPessoaFisica in a table of its own, without the CPF or the other documents.
  // Every field here has the same name, type and length as its counterpart there, and just the
  // column prefix differs: NOMEPAI is pfs_ds_nomepai here and pfi_ds_nomepai there. Code that
  // works by field name can thus handle both, as long as a change to a shared field is made in the
  // two blocks.
  Classe(t, "TPessoaFisicaSimples", "pessoa_fisica_simples",
         {
             Chave("CODIGO", "Código", "pfs_cd_pessoasimples"),
             Int("CODPESSOA", "Pessoa", "pfs_cd_pessoa"),
             Txt("NOMEPAI", "Nome do Pai", "pfs_ds_nomepai", 60),
             Txt("NOMEMAE", "Nome da Mãe", "pfs_ds_nomemae", 60),
             Txt("SEXO", "Sexo", "pfs_fl_sexo", 1),
             Txt("ESTADOCIVIL", "Estado Civil", "pfs_fl_estadocivil", 1),
             Txt("NOMECONJUGE", "Cônjuge", "pfs_ds_nomeconjuge", 60),
             Data("DATANASCIMENTO", "Data Nascimento", "pfs_dt_nascimento"),
             Txt("NATURALIDADE", "Naturalidade", "pfs_ds_naturalidade", 60),
             EmpresaPessoa("pfs_cd_pessoa"),
             RedePessoa("pfs_cd_pessoa"),
         });

  // One alias per join path: the client's own person, its billing client's person and client
  // record, its price table and its salesperson are five joins.
  Classe(t, "TCliente", "cliente",
         {
             Chave("CODIGO", "Código", "cli_cd_cliente"),
             Int("CODPESSOA", "Pessoa", "cli_cd_pessoa", kReq),
             Num("LIMITECREDITO", "Limite de Crédito", "cli_vl_limitecredito", 0, teDinheiro),
             Num("SALDOCREDITO", "Saldo de Crédito", "cli_vl_saldocredito", 0, teDinheiro),
             SimNao("CREDITOILIMITADO", "Crédito Ilimitado", "cli_fl_creditoilimitado"),
             Int("CODCLIENTECOBRANCA", "Cliente Cobrança", "cli_cd_clientecobranca"),
             Memo("OBSERVACAO", "Observação", "cli_tx_observacao"),
             Int("CODIGOPRODUTOPRECO", "Tabela de Preço", "cli_cd_produto_preco"),
             Num("PERCENTVALORFRETE", "% Frete", "cli_vl_percent_valor_frete"),
             Int("CODVENDEDOR", "Vendedor", "cli_cd_vendedor"),
             SimNao("GERAMENSALIDADE", "Gera Mensalidade", "cli_fl_geramensalidade"),
             Int("DIAMESMENSALIDADE", "Dia Mensalidade", "cli_cd_diamesmensalidade"),
             Num("VALORMENSALIDADE", "Valor Mensalidade", "cli_vl_valormensalidade", 0, teDinheiro),
             SimNao("GERAANUIDADE", "Gera Anuidade", "cli_fl_geraanuidade"),
             Int("MESVENCIMENTOANUIDADE", "Mês Anuidade", "cli_cd_mes_vencimento_anuidade"),
             Int("DIAMESANUIDADE", "Dia Anuidade", "cli_cd_dia_mes_anuidade"),
             Num("VALORANUIDADE", "Valor Anuidade", "cli_vl_valor_anuidade", 0, teDinheiro),
             Ligado(Int("CODIGOEXTERNO", "Código", "pes_cd_codigo_externo"), "pessoa", "cli_cd_pessoa", "pes_cd_pessoa"),
             Ligado(Txt("NOMEPESSOA", "Nome", "pes_ds_nome", 60), "pessoa", "cli_cd_pessoa", "pes_cd_pessoa"),
             EmpresaPessoa("cli_cd_pessoa"),
             RedePessoa("cli_cd_pessoa"),
             Ligado(Txt("TIPOPESSOA", "Tipo Pessoa", "pes_fl_tipopessoa", 1), "pessoa", "cli_cd_pessoa",
                    "pes_cd_pessoa"),
             Ligado(Int("CODEXCLIENTECOBRANCA", "Cód. Cliente Cobrança", "pes_cd_codigo_externo"), "pessoa",
                    "cli_cd_clientecobranca", "pes_cd_pessoa"),
             Ligado(Txt("NOMECLIENTECOBRANCA", "Cliente Cobrança", "pes_ds_nome", 60), "pessoa",
                    "cli_cd_clientecobranca", "pes_cd_pessoa"),
             // The billing client's own record: its own table, named with the schema so the base takes it
             // for a join and not for one of the record's columns.
             Ligado(Num("LIMITECREDITOCLIENTECOBRANCA", "Limite Cliente Cobrança", "cli_vl_limitecredito", 0,
                        teDinheiro),
                    "public.cliente", "cli_cd_clientecobranca", "cli_cd_pessoa"),
             Ligado(Num("SALDOCREDITOCLIENTECOBRANCA", "Saldo Cliente Cobrança", "cli_vl_saldocredito", 0,
                        teDinheiro),
                    "public.cliente", "cli_cd_clientecobranca", "cli_cd_pessoa"),
             Ligado(Txt("CREDITOILIMITADOCLIENTECOBRANCA", "Crédito Ilimitado Cobrança", "cli_fl_creditoilimitado", 1),
                    "public.cliente", "cli_cd_clientecobranca", "cli_cd_pessoa"),
             Ligado(Int("CODIGOEXTERNOPRODUTOPRECO", "Cód. Tabela de Preço", "prp_cd_codigo_externo"), "produto_preco",
                    "cli_cd_produto_preco", "prp_cd_produto_preco"),
             Ligado(Txt("NOMEPRODUTOPRECO", "Tabela de Preço", "prp_ds_descricao", 60), "produto_preco",
                    "cli_cd_produto_preco", "prp_cd_produto_preco"),
             Ligado(Int("CODEXVENDEDOR", "Cód. Vendedor", "pes_cd_codigo_externo"), "pessoa", "cli_cd_vendedor",
                    "pes_cd_pessoa"),
             Ligado(Txt("NOMEVENDEDOR", "Vendedor", "pes_ds_nome", 60), "pessoa", "cli_cd_vendedor", "pes_cd_pessoa"),
         });

  // The row itself stores a client key and a term key; everything else is read through them. The
  // nine fields from prazo share the join on clp_cd_prazo, so they describe one term, and editing
  // that term changes what each client linked to it shows. CODCLIENTE is the key of the cliente
  // row, not of the person: if client 7 belongs to person 31, the row stores 7 and CODPESSOA comes
  // back as 31. The billing client in TCliente works the other way, since cli_cd_clientecobranca
  // holds a person's key. The spelling DIAMESPESPECIFICO is the field's name and must be used as
  // it stands.
  Classe(t, "TClientePrazo", "cliente_prazo",
         {
             Chave("CODIGO", "Código", "clp_cd_cliente_prazo"),
             Int("CODCLIENTE", "Cliente", "clp_cd_cliente", kReq),
             Int("CODPRAZO", "Prazo", "clp_cd_prazo", kReq),
             Ligado(Int("CODIGOEXTERNOPRAZO", "Código", "pra_cd_codigo_externo"), "prazo", "clp_cd_prazo",
                    "pra_cd_prazo"),
             Ligado(Txt("DESCRICAOPRAZO", "Descrição", "pra_ds_descricao", 60), "prazo", "clp_cd_prazo", "pra_cd_prazo"),
             Ligado(Int("AVISTAAPRAZO", "Tipo Pagamento", "pra_cd_avistaaprazo"), "prazo", "clp_cd_prazo",
                    "pra_cd_prazo"),
             Ligado(Int("CODFORMAPAGAMENTO", "Forma de Pagamento", "pra_cd_formapagamento"), "prazo", "clp_cd_prazo",
                    "pra_cd_prazo"),
             Ligado(Int("DIASPRAZO", "Dias (Intervalo)", "pra_cd_diasprazo"), "prazo", "clp_cd_prazo", "pra_cd_prazo"),
             Ligado(Int("DIASPRIMEIRA", "Dias (Primeira)", "pra_cd_diasprimeira"), "prazo", "clp_cd_prazo",
                    "pra_cd_prazo"),
             Ligado(Int("PREVISAOPRIMEIRA", "Previsão Primeira Parcela", "pra_cd_tipo_data"), "prazo", "clp_cd_prazo",
                    "pra_cd_prazo"),
             Ligado(Int("DIAMESPESPECIFICO", "Dia do Mês Específico", "pra_cd_diamesespecifico"), "prazo",
                    "clp_cd_prazo", "pra_cd_prazo"),
             Ligado(Int("PARCELASPERMITIDAS", "Qtde. Parcelas", "pra_cd_parcelaspermitidas"), "prazo", "clp_cd_prazo",
                    "pra_cd_prazo"),
             Ligado(Int("CODPESSOA", "Pessoa", "cli_cd_pessoa"), "cliente", "clp_cd_cliente", "cli_cd_cliente"),
         });

  // NOMEVENDEDOR is text typed into the supplier's own row, unlike the field of the same name in
  // TCliente, which is read from the salesperson's pessoa record; renaming a person does not alter
  // it here. CODIGOPLANO and NOMEPLANOCONTA both follow for_cd_plano_conta, which is optional, so
  // a supplier without an account has neither. CODPRAZO is a bare key: whoever shows the term's
  // description must look it up in prazo.
  Classe(t, "TFornecedor", "fornecedor",
         {
             Chave("CODIGO", "Código", "for_cd_fornecedor"),
             Int("CODPESSOA", "Pessoa", "for_cd_pessoa", kReq),
             Txt("NOMEVENDEDOR", "Vendedor", "for_ds_nomevendedor", 60),
             SimNao("ARREDONDAMENTO", "Arredondamento", "for_fl_arredondamento"),
             Int("CODPLANOCONTA", "Plano de Conta", "for_cd_plano_conta"),
             Memo("OBSERVACAO", "Observação", "for_tx_observacao"),
             Int("CODPRAZO", "Prazo", "for_cd_prazo"),
             Ligado(Txt("CODIGOPLANO", "Código Plano", "plc_ds_codigo_plano", 10), "plano_conta", "for_cd_plano_conta",
                    "plc_cd_plano_conta"),
             Ligado(Txt("NOMEPLANOCONTA", "Plano de Conta", "plc_ds_plano_conta", 60), "plano_conta",
                    "for_cd_plano_conta", "plc_cd_plano_conta"),
         });

  // The password column holds a salted hash ("pbkdf2-sha256$..."), never the typed text.
  Classe(t, "TFuncionario", "funcionario",
         {
             Chave("CODIGO", "Código", "fun_cd_funcionario"),
             Int("CODPESSOA", "Pessoa", "fun_cd_pessoa", kReq),
             Data("ADMISSAO", "Admissão", "fun_dt_admissao"),
             Data("AFASTAMENTO", "Afastamento", "fun_dt_afastamento"),
             Num("LIMITEADIANTAMENTO", "Limite Adiantamento", "fun_vl_limiteadiantamento", 0, teDinheiro),
             Num("FATORCOMISSAO", "Fator Comissão", "fun_vl_fatorcomissao"),
             Txt("SENHA", "Senha", "fun_ds_senha", 200, kSigilo),
             Int("CODFUNCAO", "Função", "fun_cd_funcao"),
             Int("CODCOMISSAODADOS", "Comissão", "fun_cd_comissao"),
             Memo("OBSERVACAO", "Observação", "fun_tx_observacao"),
             SimNao("ENTREGADOR", "Entregador", "fun_fl_entregador"),
             Ligado(Txt("NOMEFUNCAO", "Função", "fuc_ds_nome", 60), "funcao", "fun_cd_funcao", "fuc_cd_funcao"),
             Ligado(Int("CODIGOEXTERNOFUNCAO", "Cód. Função", "fuc_cd_codigo_externo"), "funcao", "fun_cd_funcao",
                    "fuc_cd_funcao"),
             Ligado(Txt("DESCRICAOCOMISSAODADOS", "Comissão", "cod_ds_descricao", 60), "comissao_dados",
                    "fun_cd_comissao", "cod_cd_comissao_dados"),
             Ligado(Int("CODIGOEXTERNOCOMISSAODADOS", "Cód. Comissão", "cod_cd_codigo_externo"), "comissao_dados",
                    "fun_cd_comissao", "cod_cd_comissao_dados"),
         });

  // Holds what a carrier adds to a person, such as the RNTRC, the Brazilian register of road
  // carriers; the name and the tax documents are reached through CODPESSOA, which is required. The
  // class name is spelt TPessoaTrasportador while the table is pessoa_transportadora, and a lookup
  // by name has to use that spelling.
  Classe(t, "TPessoaTrasportador", "pessoa_transportadora",
         {
             Chave("CODIGO", "Código", "ptr_cd_pessoa_transportadora"),
             Int("CODPESSOA", "Pessoa", "ptr_cd_pessoa", kReq),
             Int("TIPOPROPRIETARIO", "Tipo Proprietário", "ptr_cd_tipo_proprietario"),
             Txt("RNTRC", "RNTRC", "ptr_ds_rntrc", 20),
         });

  // NUMERO is an integer, so a house number such as "12A" or "S/N" cannot be stored in it; the
  // accountant's NUMERO, by contrast, is text. UF is a column of this table and does not follow
  // from CODMUNICIPIO, so code that changes the municipality must set the state as well.
  // ENDERECOPRINCIPAL is declared directly with ftBoolean instead of through SimNao, whose columns
  // hold one character, as TCliente shows by reading cli_fl_creditoilimitado as text of length 1.
  // The mapping does not stop a person from having two main addresses.
  Classe(t, "TPessoaEndereco", "pessoa_endereco",
         {
             Chave("CODIGO", "Código", "end_cd_endereco"),
             Txt("DESCRICAO", "Descrição", "end_ds_descricao", 60, kReq),
             Txt("LOGRADOURO", "Logradouro", "end_ds_logradouro", 60, kReq),
             Txt("COMPLEMENTOENDERECO", "Complemento", "end_ds_complementoendereco", 60),
             Txt("CEP", "CEP", "end_ds_cep", 15, kReq, teCEP),
             Int("NUMERO", "Número", "end_cd_numero"),
             Txt("BAIRRO", "Bairro", "end_ds_bairro", 60, kReq),
             // A place in Brazil's: an address abroad has only its country (the NF-e writes it as the
             // layout's EXTERIOR); the person window requires it while the country is Brazil.
             Int("CODMUNICIPIO", "Município", "end_cd_municipio"),
             Txt("UF", "UF", "end_ds_uf", 2),
             Int("CODPAIS", "País", "end_cd_pais"),
             Int("CODPESSOA", "Pessoa", "end_cd_pessoa"),
             Int("CODROTA", "Rota", "end_cd_rota"),
             {"ENDERECOPRINCIPAL", "Endereço Principal", "end_fl_endereco_principal", ftBoolean},
             Ligado(Txt("MUNICIPIO", "Município", "mun_ds_municipio", 60), "auxiliares.municipio", "end_cd_municipio",
                    "mun_cd_municipio"),
             Ligado(Txt("NOMEPAIS", "País", "pai_ds_nome", 200), "auxiliares.paises", "end_cd_pais", "pai_cd_pais"),
         });

  // The user's code comes before the name in these small registers, so the search window's quick
  // filter starts on the name.
  Classe(t, "TTags", "tags",
         {
             Chave("CODIGO", "Código", "tag_cd_tag"),
             Int("CODIGOEXTERNO", "Código", "tag_cd_codigo_externo"),
             Txt("NOME", "Nome", "tag_ds_nome", 30, kReq),
             Int("CODREDE", "Rede", "tag_cd_rede", kReq),
             Int("CODEMPRESA", "Cód. Empresa", "tag_cd_empresa", kReq),
         });

  // DESCRICAO is stored in fuc_ds_nome, the column TFuncionario reads as NOMEFUNCAO, with length
  // 60 on both sides; a change of column or length has to be made in both. Links use CODIGO, the
  // internal key, while CODIGOEXTERNO is the number shown to the user as "Código", so the two must
  // not be swapped when an employee is assigned a function.
  Classe(t, "TFuncao", "funcao",
         {
             Chave("CODIGO", "Código interno", "fuc_cd_funcao"),
             Int("CODIGOEXTERNO", "Código", "fuc_cd_codigo_externo"),
             Txt("DESCRICAO", "Descrição", "fuc_ds_nome", 60, kReq),
             Int("CODEMPRESA", "Cód. Empresa", "fuc_cd_empresa"),
             Int("REDE", "Rede", "fuc_cd_rede"),
         });

  // The name holds 12 characters: "Almoxarifado" just fits, while "Administrativo", with 14, does
  // not. Unlike a job function, a sector must name its company and has no network field, so it
  // cannot be recorded for a network as a whole.
  Classe(t, "TSetor", "setor",
         {
             Chave("CODIGO", "Código interno", "set_cd_setor"),
             Int("CODIGOEXTERNO", "Código", "set_cd_codigo_externo"),
             Txt("DESCRICAO", "Nome", "set_ds_nome", 12, kReq),
             Int("CODEMPRESA", "Cód. Empresa", "set_cd_codempresa", kReq),
         });

  // A payment form has neither company nor network, so nothing in the row limits it to one of
  // them, and an edited description changes for all who read it. There is no separate user code
  // either, which is why the key is labelled plain "Código". TClientePrazo returns this key as
  // CODFORMAPAGAMENTO without the description. The for_ prefix is shared with fornecedor, though
  // no column name mapped here occurs in both.
  Classe(t, "TFormaPagamento", "formapagamento",
         {
             Chave("CODIGO", "Código", "for_cd_formapagamento"),
             Txt("DESCRICAO", "Descrição", "for_ds_descricao", 60, kReq),
         });

  // A delivery route of the company: read by the person register and the sales order, kept by its
  // own register. The server numbers CODIGOEXTERNO per company; the client never writes it. The
  // delivery cost and the commission are only kept here.
  Classe(t, "TRota", "rota",
         {
             Chave("CODIGO", "Código interno", "rot_cd_rota"),
             Int("CODIGOEXTERNO", "Código", "rot_cd_codigoexterno"),
             Txt("ROTA", "Nome da Rota", "rot_ds_rota", 50, kReq),
             Memo("DESCRICAOROTA", "Descrição da Rota", "rot_tx_descricao"),
             Int("CODEMPRESA", "Cód. Empresa", "rot_cd_empresa"),
             Int("REDE", "Cód. Rede", "rot_cd_rede", kReq),
             Num("CUSTOENTREGA", "Custo Entrega", "rot_vl_custo_entrega", 0, teDinheiro),
             Num("VALORCOMISSAOENTREGADOR", "Valor Comissão Entregador", "rot_vl_comissao_entrega", 0, teDinheiro),
         });
  // A scheme carries one percentage for cash sales and one for sales on terms, and neither is
  // required, so a reader must allow for an empty value. TComissaoDadosProduto uses the same two
  // field names for its rows per product, but the columns differ in more than the prefix:
  // cod_vl_percent_prazo here, cdp_vl_percent_aprazo there. TFuncionario points to a scheme
  // through fun_cd_comissao and reads its description and user code from this table. The job
  // function and the commission type are required, yet come as bare keys.
  Classe(t, "TComissaoDados", "comissao_dados",
         {
             Chave("CODIGO", "Código interno", "cod_cd_comissao_dados"),
             Int("CODIGOEXTERNO", "Código", "cod_cd_codigo_externo"),
             Txt("DESCRICAO", "Descrição", "cod_ds_descricao", 60, kReq),
             Int("CODFUNCAO", "Função", "cod_cd_funcao", kReq),
             Int("CODCOMISSAOTIPO", "Tipo Comissão", "cod_cd_comissao_tipo", kReq),
             Int("CODEMPRESA", "Cód. Empresa", "cod_cd_empresa"),
             Num("PERCENTCOMISSAOAVISTA", "Percentual à vista", "cod_vl_percent_avista"),
             Num("PERCENTCOMISSAOAPRAZO", "Percentual a prazo", "cod_vl_percent_prazo"),
         });
  // A product's row of a per-product commission table; the server numbers new rows.
  Classe(t, "TComissaoDadosProduto", "comissao_dados_produto",
         {
             Chave("CODIGO", "Código", "cdp_cd_comissao_dados_produto"),
             Int("CODCOMISSAODADOS", "Tabela de Comissão", "cdp_cd_comissao_dados", kReq),
             Int("CODPRODUTOCOMISSAODADOS", "Produto", "cdp_cd_produto", kReq),
             Ligado(Int("CODIGOEXTERNOPRODUTO", "Código", "pro_cd_codigo_externo"), "produto", "cdp_cd_produto",
                    "pro_cd_produto"),
             Ligado(Txt("NOMEPRODUTO", "Descrição", "pro_ds_nome", 120), "produto", "cdp_cd_produto", "pro_cd_produto"),
             Num("PERCENTCOMISSAOAVISTA", "Perc. Comis. À Vista", "cdp_vl_percent_avista"),
             Num("PERCENTCOMISSAOAPRAZO", "Perc. Comis. À Prazo", "cdp_vl_percent_aprazo"),
         });
  // The company's accountant, one per company, edited with the company register: the responsible
  // person, CRC and address feed the accountant registers of the tax files; the domain integration
  // reads its three keys. Readers name the company themselves.
  Classe(t, "TContador", "contador",
         {
             Chave("CODIGO", "Código", "con_cd_contador"),
             Txt("FANTASIA", "Nome Fantasia", "con_ds_fantasia", 60, kReq),
             Txt("RAZAO", "Razão Social", "con_ds_razao", 60, kReq),
             Txt("CRC", "CRC", "con_ds_crc", 15, kReq),
             Txt("CNPJ", "CNPJ", "con_ds_cnpj", 20, 0, teCNPJ),
             Txt("LOGRADOURO", "Logradouro", "con_ds_logradouro", 60, kReq),
             Txt("CEP", "CEP", "con_ds_cep", 15, kReq, teCEP),
             Txt("NUMERO", "Número", "con_ds_numero", 60, kReq),
             Txt("COMPLEMENTO", "Complemento", "con_ds_complementologradouro", 60),
             Txt("BAIRRO", "Bairro", "con_ds_bairro", 60, kReq),
             Int("CODMUNICIPIO", "Código Município", "con_cd_municipio", kReq),
             Int("CODEMPRESA", "Código Empresa", "con_cd_empresa", kReq),
             Txt("TELEFONE1", "Telefone 1", "con_ds_telefone1", 15, 0, teTelefone),
             Txt("TELEFONE2", "Telefone 2", "con_ds_telefone2", 15, 0, teTelefone),
             Txt("EMAIL", "E-mail", "con_ds_email", 60),
             Txt("CPF", "CPF", "con_ds_cpf", 15, kReq, teCPF),
             Txt("RESPONSAVEL", "Responsável", "con_ds_responsavel", 60, kReq),
             Int("CONTAANALITICA", "Conta analítica", "con_cd_contaanalitica"),
             SimNao("USADOMINIO", "Usa Domínio", "con_fl_usa_dominio"),
             Txt("CHAVEIDENTCLIENTE", "Chave de Identificação Cliente", "con_ds_chave_identificacao_cliente", 200),
             Txt("CHAVEINTEGRACAO", "Chave de Integração", "con_ds_chave_integracao", 200, kSigilo),
             Ligado(Txt("NOMEMUNICIPIO", "Município", "mun_ds_municipio", 60), "auxiliares.municipio",
                    "con_cd_municipio", "mun_cd_municipio"),
         });
  // This is the head of a price table: its code, name and owner, with no price among the fields.
  // TCliente reads the description and the user's code from here through cli_cd_produto_preco, so
  // the length of 60 is repeated there and must stay equal. Company and network are both optional.
  // prp_cd_empresa and prp_cd_usuario are also columns of produto_perda, where both are required;
  // the prefix alone does not tell which table a column belongs to.
  Classe(t, "TProdutoPreco", "produto_preco",
         {
             Chave("CODIGO", "Código interno", "prp_cd_produto_preco"),
             Int("CODIGOEXTERNO", "Código", "prp_cd_codigo_externo"),
             Txt("DESCRICAO", "Descrição", "prp_ds_descricao", 60, kReq),
             Int("CODEMPRESA", "Cód. Empresa", "prp_cd_empresa"),
             Int("REDE", "Rede", "prp_cd_rede"),
             Int("USUARIO", "Usuário", "prp_cd_usuario"),
         });
}

}  // namespace qv::datamodel::blocos
