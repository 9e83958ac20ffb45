// Mapping blocks of the fleet: vehicles with their linked vehicles, types and axles, trips with
// their eight kinds of items, the fuellings and tolls the trips' items join, expenses with their
// products, and fines.

#include "datamodel/Blocos.h"

namespace qv::datamodel::blocos {

namespace {

// A joined vehicle field of a record whose vehicle column is `fk`.
Def DoVeiculo(Def d, std::string_view fk) { return Ligado(d, "veiculo", fk, "vei_cd_veiculo"); }
// One table, pessoa, serves every role a person plays here, so `fk` alone decides whose data a
// field shows. In TVeiculo, NOMEMOTORISTA and NOMEPROPRIETARIO both read pes_ds_nome, the first
// through vei_cd_motorista and the second through vei_cd_proprietario. `fk` must be a column of
// the block's own table. It is plain text, so a wrong role still compiles and shows another
// person's name.
Def DaPessoa(Def d, std::string_view fk) { return Ligado(d, "pessoa", fk, "pes_cd_pessoa"); }

}  // namespace

// Hands `t` to one Classe call per table, each tying a class name to its table and to a list of
// property, caption and column. A column outside the block's own table sits inside a join wrapper.
// References mostly follow one pattern: the stored code (CODTIPO), then the external code and the
// name joined through it (CODEXTIPO, NOMETIPO). Table and column names are plain strings, so
// renaming one means changing every block that joins it. The lambdas between blocks bind the
// foreign key of the block that follows them.
void MapeiaFrota(std::vector<TCampos>& t) {
  // The plate is stored as typed in its mask, dash included: look-ups compare it that way. The
  // road-set, body and ownership codes are the MDF-e layout's.
  Classe(t, "TVeiculo", "veiculo",
         {
             Chave("CODIGO", "Código", "vei_cd_veiculo"),
             Int("CODIGOEXTERNO", "Código", "vei_cd_codigo_externo"),
             Txt("PLACA", "Placa", "vei_ds_placa", 10, 0, tePlaca),
             Txt("DESCRICAO", "Descrição", "vei_ds_descricao", 50),
             Int("ANOMOD", "Ano Modelo", "vei_cd_anomodelo"),
             Int("ANOFAB", "Ano Fabricação", "vei_cd_anofab"),
             Int("CODMOTORISTA", "Cód. Motorista", "vei_cd_motorista"),
             DaPessoa(Int("CODEXTERNOMOTORISTA", "Cód. Motorista", "pes_cd_codigo_externo"), "vei_cd_motorista"),
             DaPessoa(Txt("NOMEMOTORISTA", "Motorista", "pes_ds_nome", 60), "vei_cd_motorista"),
             Int("CODTIPO", "Cód. Tipo Veículo", "vei_cd_tipo_veiculo"),
             Ligado(Txt("NOMETIPO", "Tipo Veículo", "tpv_ds_descricao", 60), "tipo_veiculo", "vei_cd_tipo_veiculo",
                    "tpv_cd_tipo_veiculo"),
             Ligado(Int("CODEXTIPO", "Cód. Tipo Veículo", "tpv_cd_codigo_externo"), "tipo_veiculo",
                    "vei_cd_tipo_veiculo", "tpv_cd_tipo_veiculo"),
             Int("CODEMPRESA", "Cód. Empresa", "vei_cd_empresa"),
             Ligado(Num("KM", "KM da última movimentação", "km"), "veiculo_max_km", "vei_cd_veiculo",
                    "codigo_veiculo"),
             Txt("RENAVAM", "RENAVAM do veículo", "vei_ds_renavam", 11),
             Int("TARA", "Tara em KG", "vei_cd_tara"),
             Int("CAPACIDADEKG", "Capacidade em KG", "vei_cd_capkg"),
             Int("CAPACIDADEM3", "Capacidade em M³", "vei_cd_capm3"),
             // "P": the company's own vehicle; "T": a third party's, whose owner carries the goods.
             Txt("PROPRIO", "Tipo de Propriedade de veículo", "vei_fl_tpprop", 1, kReq),
             Int("TIPORODADO", "Tipo de Rodado", "vei_cd_tprod", kReq),
             Int("TIPOCARROCERIA", "Tipo de Carroceria", "vei_cd_tpcar", kReq),
             Int("CODUF", "UF", "vei_cd_uf", kReq),
             Ligado(Txt("UF", "UF", "est_ds_uf", 2), "auxiliares.estado", "vei_cd_uf", "est_cd_est"),
             Ligado(Txt("NOMEUF", "Estado", "est_ds_estado", 60), "auxiliares.estado", "vei_cd_uf", "est_cd_est"),
             Int("TRACIONADO", "Veículo Tracionado", "vei_cd_tpveic", kReq),
             Int("CODPROPRIETARIO", "Proprietário do Veículo", "vei_cd_proprietario"),
             DaPessoa(Int("CODEXPROPRIETARIO", "Cód. Proprietário", "pes_cd_codigo_externo"), "vei_cd_proprietario"),
             DaPessoa(Txt("NOMEPROPRIETARIO", "Proprietário", "pes_ds_nome", 60), "vei_cd_proprietario"),
             DaPessoa(Txt("PROPRIETARIOTIPOPESSOA", "Tipo Pessoa", "pes_fl_tipopessoa", 1), "vei_cd_proprietario"),
             Ligado(Txt("PROPRIETARIOUF", "UF Proprietário", "uf", 2), "pessoaenderecoprincipal", "vei_cd_proprietario",
                    "codigopessoa"),
             Ligado(Txt("PROPRIETARIOIEPF", "Inscrição Estadual", "pfi_ds_ie", 15), "pessoa_fisica",
                    "vei_cd_proprietario", "pfi_cd_pessoa"),
             Ligado(Txt("PROPRIETARIOCPF", "CPF", "pfi_ds_cpf", 20), "pessoa_fisica", "vei_cd_proprietario",
                    "pfi_cd_pessoa"),
             Ligado(Txt("PROPRIETARIOIEPJ", "Inscrição Estadual", "pju_ds_inscricaoestadual", 15), "pessoa_juridica",
                    "vei_cd_proprietario", "pju_cd_pessoa"),
             // Alphanumeric CNPJs too: kept as text.
             Ligado(Txt("PROPRIETARIOCNPJ", "CNPJ", "pju_ds_cnpj", 20), "pessoa_juridica", "vei_cd_proprietario",
                    "pju_cd_pessoa"),
             Ligado(Txt("PROPRIETARIORNTRC", "RNTRC", "ptr_ds_rntrc", 20), "pessoa_transportadora",
                    "vei_cd_proprietario", "ptr_cd_pessoa"),
             Ligado(Int("PROPRIETARIOTIPO", "Tipo Proprietário", "ptr_cd_tipo_proprietario"), "pessoa_transportadora",
                    "vei_cd_proprietario", "ptr_cd_pessoa"),
             Data("VENCIMENTORENAVAM", "Data Vencimento Renavam", "vei_dt_vencimentorenavam"),
             Num("CAPACIDADETANQUE", "Capacidade do Tanque", "vei_vl_capacidade_tanque"),
             Num("MEDIAKMLT", "Média Km/Lt", "vei_vl_media_km_lt"),
             Ligado(Num("QUANTIDADEEIXOS", "quantidade eixos", "quantidade_eixo"), "quantidade_eixos", "vei_cd_veiculo",
                    "codigo_veiculo"),
             Num("KMPROXMANUTENCAO", "Km Próx Manutenção", "vei_vl_km_proxima_manutencao"),
         });

  // "vinvulado" is the column's name as the table has it.
  Classe(t, "TVeiculosVinculados", "veiculo_vinculado",
         {
             ChaveDoBanco("vvi_cd_vvi"),
             Int("CODVEICULO", "Código Veículo", "vvi_cd_veiculo", kReq),
             DoVeiculo(Txt("PLACA", "Placa", "vei_ds_placa", 10, 0, tePlaca), "vvi_cd_veiculovinvulado"),
             DoVeiculo(Int("CODUF", "UF", "vei_cd_uf"), "vvi_cd_veiculovinvulado"),
             Int("CODVEICULOV", "Código Veículo Vinculado", "vvi_cd_veiculovinvulado", kReq),
             DoVeiculo(Txt("DESCRICAO", "Descrição", "vei_ds_descricao", 50), "vvi_cd_veiculovinvulado"),
         });

  // Vehicles join this table through vei_cd_tipo_veiculo and axles through eix_cd_tipo_veiculo,
  // both on tpv_cd_tipo_veiculo and both showing tpv_ds_descricao. A change to the key or to the
  // description's length of 60 has to be repeated in NOMETIPO and NOMETIPOVEICULO. The company is
  // required here, while a vehicle's own company is not.
  Classe(t, "TTipoVeiculo", "tipo_veiculo",
         {
             Chave("CODIGO", "Código", "tpv_cd_tipo_veiculo"),
             Int("CODIGOEXTERNO", "Código", "tpv_cd_codigo_externo"),
             Txt("DESCRICAO", "Descrição", "tpv_ds_descricao", 60, kReq),
             Int("CODEMPRESA", "Cód. Empresa", "tpv_cd_empresa", kReq),
         });

  // An axle belongs to a vehicle type, not to a vehicle. Two vehicles whose CODTIPO is 3 share the
  // rows whose CODTIPOVEICULO is 3, so editing one axle changes the layout of every vehicle of
  // that type. ORDEM is required because it gives the axle's place in the layout, which the key
  // does not promise. The axle's own type comes from a table in the auxiliares schema, hence the
  // qualified name in the join.
  Classe(t, "TEixoVeiculo", "eixo_veiculo",
         {
             Chave("CODIGO", "Código", "eix_cd_eixo_veiculo"),
             Int("ORDEM", "Ordem de Disposição", "eix_cd_ordem", kReq),
             Txt("TRACAO", "Possui Tração", "eix_fl_tracao", 1, kReq),
             Int("CODTIPOVEICULO", "Tipo Veículo", "eix_cd_tipo_veiculo", kReq),
             Ligado(Txt("NOMETIPOVEICULO", "Tipo Veículo", "tpv_ds_descricao", 60), "tipo_veiculo",
                    "eix_cd_tipo_veiculo", "tpv_cd_tipo_veiculo"),
             Int("CODEIXO", "Cód. Tipo Eixo", "eix_cd_tipo_eixo", kReq),
             Ligado(Txt("NOMEEIXO", "Descrição do Eixo", "tex_ds_descricao", 20), "auxiliares.tipo_eixo",
                    "eix_cd_tipo_eixo", "tex_cd_tipo_eixo"),
             Int("CODEMPRESA", "Cód. Empresa", "eix_cd_empresa", kReq),
         });

  // Three distances meet here and must not be mixed up. KMVEICULO is stored with the fuelling,
  // KMVEICULOATUAL is read from veiculo_max_km, and KMPROXMANUTENCAO comes from the vehicle's
  // record. The last two follow CODVEICULO, so choosing another vehicle changes them while
  // KMVEICULO stays as entered. DTABASTEC is the day of the fuelling and DTLANCAMENTO the day it
  // was entered; both are required. The supplier is optional, so its joined name and code may have
  // no person behind them.
  Classe(t, "TAbastecimento", "abastecimento",
         {
             Chave("CODIGO", "Código", "aba_cd_abastecimento"),
             Int("CODIGOEXTERNO", "Código", "aba_cd_codigo_externo"),
             DoVeiculo(Txt("PLACA", "Placa", "vei_ds_placa", 10, 0, tePlaca), "aba_cd_veiculo"),
             DoVeiculo(Txt("DESCRICAOVEIC", "Descrição", "vei_ds_descricao", 50), "aba_cd_veiculo"),
             Data("DTABASTEC", "Data Abastecimento", "aba_dt_abastecimento", kReq),
             // "VALOTOTAL" is the property's name as the fuelling windows spell it.
             Dinheiro("VALOTOTAL", "Valor Total", "aba_vl_valortotal", kReq),
             DaPessoa(Txt("NOMEFORNECEDOR", "Fornecedor", "pes_ds_nome", 80), "aba_cd_fornecedor"),
             Num("KMVEICULO", "KM Veículo", "aba_vl_kmveiculo", kReq),
             Num("LITRAGEM", "Litragem", "aba_vl_litragem", kReq, teFloat03),
             Data("DTLANCAMENTO", "Data Lançamento", "aba_dt_lancamento", kReq),
             Int("CODVEICULO", "Cód Veículo", "aba_cd_veiculo", kReq),
             Int("COMBUSTIVEL", "Tipo Combustível", "aba_cd_tipocombustivel"),
             Int("CODEMPRESA", "Cód. Empresa", "aba_cd_empresa", kReq),
             Int("CODFORNECEDOR", "Fornecedor", "aba_cd_fornecedor"),
             DaPessoa(Int("CODEXFORNECEDOR", "Fornecedor", "pes_cd_codigo_externo"), "aba_cd_fornecedor"),
             Ligado(Num("KMVEICULOATUAL", "KM últ movimentação", "km"), "veiculo_max_km", "aba_cd_veiculo",
                    "codigo_veiculo"),
             DoVeiculo(Num("KMPROXMANUTENCAO", "Km Próx Manutenção", "vei_vl_km_proxima_manutencao"), "aba_cd_veiculo"),
         });

  // A toll names its own vehicle, and the trip item that joins it shows that vehicle rather than
  // one from the trip's vehicle list. Nothing in the mapping ties the two together. CODVEICULO is
  // required, which gives the item's two-step join to the plate a vehicle to reach. The supplier
  // is optional, as in the fuellings.
  Classe(t, "TPedagio", "pedagio",
         {
             Chave("CODIGO", "Código", "pea_cd_pea"),
             Int("CODIGOEXTERNO", "Código", "pea_cd_codigo_externo"),
             DoVeiculo(Txt("PLACA", "Placa", "vei_ds_placa", 10, 0, tePlaca), "pea_cd_veiculo"),
             DoVeiculo(Txt("DESCRICAOVEIC", "Descrição", "vei_ds_descricao", 50), "pea_cd_veiculo"),
             Data("DATA", "Data do Pedágio", "pea_dt_data", kReq),
             Dinheiro("VALORTOTAL", "Valor Total", "pea_vl_valor", kReq),
             Int("CODVEICULO", "Cód Veículo", "pea_cd_veiculo", kReq),
             Int("CODEMPRESA", "Cód. Empresa", "pea_cd_empresa", kReq),
             Int("CODFORNECEDOR", "Fornecedor", "pea_cd_fornecedor"),
             DaPessoa(Txt("NOMEFORNECEDOR", "Fornecedor", "pes_ds_nome", 80), "pea_cd_fornecedor"),
             DaPessoa(Int("CODEXFORNECEDOR", "Fornecedor", "pes_cd_codigo_externo"), "pea_cd_fornecedor"),
         });

  // Oil changes have no company column: they are their vehicle's, and reach a session through it.
  Classe(t, "TTrocaOleo", "troca_oleo",
         {
             Chave("CODIGO", "Código", "tro_cd_trocaoleo"),
             DoVeiculo(Txt("PLACA", "Placa", "vei_ds_placa", 10, 0, tePlaca), "tro_cd_veiculo"),
             DoVeiculo(Txt("DESCRICAOVEIC", "Descrição", "vei_ds_descricao", 50), "tro_cd_veiculo"),
             Data("DTTROCA", "Data Troca", "tro_dt_troca", kReq),
             Num("KMVEICULO", "KM Veículo", "tro_vl_kmveiculo", kReq),
             Txt("TIPOOLEO", "Tipo Óleo", "tro_ds_tipooleo", 20, kReq),
             Data("DTLANCAMENTO", "Data Lançamento", "tro_dt_lancamento", kReq),
             Int("CODVEICULO", "Cód Veículo", "tro_cd_veiculo", kReq),
             Ligado(Num("KMVEICULOATUAL", "KM últ movimentação", "km"), "veiculo_max_km", "tro_cd_veiculo",
                    "codigo_veiculo"),
         });

  // DATAPPREVISTA is the property's name as the trip windows spell it. CODIGOEXTERNO and
  // DATAFINALIZACAO are the server's.
  Classe(t, "TControleViagens", "controleviagens",
         {
             Chave("CODIGO", "Código", "con_cd_controleviagens"),
             Int("CODIGOEXTERNO", "Código", "con_cd_codigo_externo"),
             DaPessoa(Txt("NOMEDESTINATARIO", "Destinatário", "pes_ds_nome", 60), "con_cd_destinatario"),
             Data("DATA", "Data", "con_dt_emissao", kReq),
             DaPessoa(Txt("CODEXREMETENTE", "Fornecedor", "pes_cd_codigo_externo", 60), "con_cd_remetente"),
             DaPessoa(Txt("CODEXDESTINATARIO", "Destinatário", "pes_cd_codigo_externo", 60), "con_cd_destinatario"),
             DaPessoa(Txt("NOMEREMETENTE", "Fornecedor", "pes_ds_nome", 60), "con_cd_remetente"),
             Dinheiro("TOTAL", "Total", "con_vl_total", kReq),
             Txt("FATURADO", "Faturado", "con_fl_faturado", 1, kReq),
             Int("CODREMETENTE", "Cód. Remetente", "con_cd_remetente", kReq),
             Int("CODDESTINATARIO", "Cód. Destinatário", "con_cd_destinatario", kReq),
             Int("CODEMPRESA", "Cód. Empresa", "con_cd_empresa", kReq),
             Dinheiro("CUSTOTOTAL", "Custo", "con_vl_custototal"),
             Dinheiro("FRETE", "Frete", "con_vl_frete"),
             Int("CODFATURAMENTO", "Código do faturamento", "con_cd_faturamento"),
             Memo("OBSERVACOES", "Observações", "con_tx_observacoes"),
             Data("DATAFINALIZACAO", "Data Finalização", "con_dt_finalizacao"),
             Data("DATAPPREVISTA", "Data Prevista", "con_dt_prevista", kReq),
             Num("PESO", "Peso", "con_vl_peso", kReq),
             Int("CODUNIDADE", "Código do unidade", "con_cd_unidade"),
             Int("CODMUNINI", "Código do Município de envio", "con_cd_munini", kReq),
             Int("CODMUNFIM", "Código do Município de término prestação", "con_cd_munfim", kReq),
             Txt("MERCADORIAPROPRIA", "Mercadoria Própria", "con_fl_mercadoriapropria", 1, kReq),
             Int("NUMEROPEDIDO", "Número Pedido Cliente", "con_cd_numeropedido"),
             Int("CODCTE", "Código CTE", "con_cd_codigo_cte"),
             Ligado(Int("NUMEROCTE", "NÚMERO CTE", "cte_cd_nct"), "cte", "con_cd_codigo_cte", "cte_cd_cte"),
             Num("KMINICIAL", "Km Início", "con_vl_kminicio"),
             Num("KMFINAL", "Km Fim", "con_vl_kmfim"),
         });

  // One row per vehicle of a trip: a trip 7 made with a tractor and two trailers has three rows
  // with CODCONTROLEVIAGENS 7, and PRINCIPAL tells the main one from the others. The flag is
  // required on each row, but the mapping does not limit a trip to a single main vehicle. Plate,
  // state and description are joined, so a later change to the vehicle's record also shows on its
  // past trips.
  Classe(t, "TControleViagensVeiculo", "controleviagens_veiculo",
         {
             ChaveDoBanco("cvv_cd_cvv"),
             Int("CODVEICULO", "Código Veículo", "cvv_cd_veiculo", kReq),
             Txt("PRINCIPAL", "Veículo Principal", "cvv_fl_principal", 1, kReq),
             DoVeiculo(Txt("PLACA", "Placa", "vei_ds_placa", 10, 0, tePlaca), "cvv_cd_veiculo"),
             DoVeiculo(Int("CODUF", "Código da UF em que veículo está licenciado", "vei_cd_uf"), "cvv_cd_veiculo"),
             Int("CODCONTROLEVIAGENS", "Código Controle Viagens", "cvv_cd_controleviagens", kReq),
             DoVeiculo(Txt("DESCRICAO", "Descrição Veículo", "vei_ds_descricao", 50), "cvv_cd_veiculo"),
         });

  // One row per driver, so a trip can have several. The driver is stored here in cvm_cd_motorista
  // and is independent of vei_cd_motorista, the driver on the vehicle's record: changing the
  // latter leaves the trip as it was. Only the driver's code is stored; the external code and the
  // name are read from the person.
  Classe(t, "TControleViagensMotorista", "controleviagens_motorista",
         {
             ChaveDoBanco("cvm_cd_cvm"),
             Int("CODCONTROLEVIAGENS", "Código Controle Viagens", "cvm_cd_controleviagens", kReq),
             Int("CODMOTORISTA", "Código do motorista", "cvm_cd_motorista", kReq),
             DaPessoa(Int("CODEXMOTORISTA", "Motorista código externo", "pes_cd_codigo_externo"), "cvm_cd_motorista"),
             DaPessoa(Txt("NOMEMOTORISTA", "Motorista Nome", "pes_ds_nome", 60), "cvm_cd_motorista"),
         });

  // The fuelling's joined values are required: an item validates only with them filled.
  auto doAbastecimento = [](Def d) { return Ligado(d, "abastecimento", "cva_cd_abastecimento", "aba_cd_abastecimento"); };
  // Of its own, the row stores its key, the trip and the fuelling. Date, value, litres and
  // distance belong to the fuelling, so a correction made there shows in the trip as well.
  // VALORTOTAL here and VALOTOTAL in TAbastecimento are the same column, aba_vl_valortotal. Code
  // that copies values between the two classes by property name has to treat that pair apart.
  Classe(t, "TControleViagensAbastecimento", "controleviagens_abastecimento",
         {
             ChaveDoBanco("cva_cd_cva"),
             Int("CODCONTROLEVIAGENS", "Código Controle Viagens", "cva_cd_controleviagens", kReq),
             Int("CODABASTECIMENTO", "Código do abastecimento", "cva_cd_abastecimento", kReq),
             doAbastecimento(Data("DTABASTEC", "Data Abastecimento", "aba_dt_abastecimento", kReq)),
             doAbastecimento(Dinheiro("VALORTOTAL", "Valor Total", "aba_vl_valortotal", kReq)),
             doAbastecimento(Num("LITRAGEM", "Litragem", "aba_vl_litragem", kReq, teFloat03)),
             doAbastecimento(Num("KMVEICULO", "KM Veículo", "aba_vl_kmveiculo", kReq)),
         });

  // One step from the trip's item to its toll: cvp_cd_pedagio on the item equals pea_cd_pea on the
  // toll. It suits columns that the pedagio table itself holds, including the vehicle's code. The
  // vehicle's plate and description lie one table further on and need the next helper.
  auto doPedagio = [](Def d) { return Ligado(d, "pedagio", "cvp_cd_pedagio", "pea_cd_pea"); };
  // Two steps, because the item maps no vehicle column of its own and DoVeiculo would have nothing
  // to start from. An item with cvp_cd_pedagio 12 finds the toll whose pea_cd_pea is 12; if that
  // toll's pea_cd_veiculo is 5, the field comes from the vehicle whose vei_cd_veiculo is 5. The
  // arguments follow that path: first table, the item's key to it, its own key, then second table,
  // the toll's key to it, its own key.
  auto doVeiculoDoPedagio = [](Def d) {
    return Ligado2(d, "pedagio", "cvp_cd_pedagio", "pea_cd_pea", "veiculo", "pea_cd_veiculo", "vei_cd_veiculo");
  };
  // The toll's values are required as the fuelling's are, so they must be filled from the chosen
  // toll before the item is validated. That includes CODEXPEDAGIO, although CODIGOEXTERNO is not
  // marked required on TPedagio itself: the toll needs its external code before it can join a
  // trip. The plate and description, from the second step, are not required.
  Classe(t, "TControleViagensPedagio", "controleviagens_pedagio",
         {
             ChaveDoBanco("cvp_cd_cvp"),
             Int("CODCONTROLEVIAGENS", "Código Controle Viagens", "cvp_cd_controleviagens", kReq),
             Int("CODPEDAGIO", "Código", "cvp_cd_pedagio", kReq),
             doPedagio(Int("CODEXPEDAGIO", "Código", "pea_cd_codigo_externo", kReq)),
             doPedagio(Data("DATA", "Data do Pedágio", "pea_dt_data", kReq)),
             doPedagio(Dinheiro("VALORTOTAL", "Valor Total", "pea_vl_valor", kReq)),
             doPedagio(Int("CODVEICULO", "Cód Veículo", "pea_cd_veiculo", kReq)),
             doVeiculoDoPedagio(Txt("PLACA", "Placa", "vei_ds_placa", 10, 0, tePlaca)),
             doVeiculoDoPedagio(Txt("DESCRICAOVEIC", "Descrição", "vei_ds_descricao", 50)),
         });

  // The goods are free text, with no key to the product table, so renaming a product does not
  // touch them. The UN number is text of four characters, which keeps leading zeros: "0004" would
  // come back as 4 from a number. It is optional, like the risk class and the packing group, and
  // the mapping does not tie the three to PRODUTOPERIGOSO. The last two are numbers although their
  // columns carry the "ds" prefix that text columns usually have.
  Classe(t, "TControleViagensMercadoria", "controleviagens_mercadoria",
         {
             ChaveDoBanco("cme_cd_mercadoria"),
             Int("CODCONTROLEVIAGENS", "Código Controle Viagens", "cme_cd_controleviagens", kReq),
             Txt("NOMEPRODUTO", "Nome Produto Embarque", "cme_ds_nomeproduto", 150),
             Num("QUANTIDADE", "Quant. Total Produto", "cme_vl_quantidade", kReq),
             Int("UNIDADE", "Quant. Tipo Volumes", "cme_cd_unidademedida", kReq),
             Txt("PRODUTOPERIGOSO", "Produto Perigoso", "cme_fl_produtoperigoso", 1),
             Txt("NUMEROONU", "Número ONU", "cme_ds_numeroonu", 4),
             Int("CLASSERISCO", "Classe e Risco", "cme_ds_classerisco"),
             Int("GRUPOEMBALAGEM", "Grupo Embalagem", "cme_ds_grupoembalagem"),
         });

  // Invoices entered field by field: series, number, issue date and totals are stored on the row
  // itself. CODCFOP holds the key of the auxiliares.cfop row, not the fiscal code; with key 12
  // pointing at a row whose cfo_ds_cfop is "5353", CODCFOP is 12 and CFOP is "5353". In PESO the 0
  // fills the place where other fields pass kReq, so the weight is optional and the display type
  // can still be given after it.
  Classe(t, "TControleViagensNf", "controleviagens_nf",
         {
             ChaveDoBanco("vnf_cd_vnf"),
             Int("CODCONTROLEVIAGENS", "Cód. Controle Viagens", "vnf_cd_controleviagens", kReq),
             Txt("NUMEROROMANEIO", "Número do Romaneio da NF", "vnf_ds_romaneio", 20),
             Txt("NUMEROPEDIDO", "Número do Pedido", "vnf_ds_pedido", 20),
             Int("MODELO", "Modelo da Nota Fiscal", "vnf_cd_modelo"),
             Txt("SERIE", "Valor Série", "vnf_ds_serie", 3, kReq),
             Txt("NUMERONF", "Número da Nf", "vnf_ds_numero", 20, kReq),
             Data("DATAEMISSAO", "Data de Emissão", "vnf_dt_emissao", kReq),
             Dinheiro("VALORBC", "Valor Base de cálculo", "vnf_vl_bcicms"),
             Dinheiro("VALORICMS", "Valor ICMS", "vnf_vl_totalicms"),
             Dinheiro("VALORBCST", "Valor CST", "vnf_vl_bcst"),
             Dinheiro("VALORICMST", "Valor Total do ICMS ST", "vnf_vl_totalst"),
             Dinheiro("VALORPRODUTOS", "Valor Produtos", "vnf_vl_totalprodutos", kReq),
             Dinheiro("VALORTOTAL", "Valor Total", "vnf_vl_totalnf", kReq),
             Int("CODCFOP", "Valor Cfop", "vnf_cd_cfop", kReq),
             Ligado(Txt("CFOP", "Código Fiscal de Operações e Prestações", "cfo_ds_cfop", 5), "auxiliares.cfop",
                    "vnf_cd_cfop", "cfo_cd_cfop"),
             Num("PESO", "Peso total em Kg", "vnf_vl_peso", 0, teFloat03),
             Int("PINSUFRAMA", "PIN SUFRAMA", "vnf_vl_pinsuframa"),
         });

  // Electronic invoices are identified by their access key alone, so series, number and taxes have
  // no columns here as they do in TControleViagensNf. The key has 44 digits, far more than a
  // 64-bit integer can hold, and must stay text. Only the trip and the key are required; weight
  // and value may be empty, so sums over a trip's documents have to allow for that.
  Classe(t, "TControleViagensNfe", "controleviagens_nfe",
         {
             ChaveDoBanco("vfe_cd_vnfe"),
             Int("CODCONTROLEVIAGENS", "Cód. Controle Viagens", "vfe_cd_controleviagens", kReq),
             Txt("CHAVENFE", "Chave Nf-e", "vfe_ds_chave", 44, kReq),
             Int("PINSUFRAMA", "PIN SUFRAMA", "vfe_cd_pinsuframa"),
             Data("DATAPREVISTA", "Data da Prevista", "vfe_dt_prevista"),
             Num("PESO", "Peso total em Kg", "vfe_vl_peso", 0, teFloat03),
             Dinheiro("VALORTOTAL", "Valor Total", "vfe_vl_totalnf"),
         });

  // Documents that are neither of the two invoice kinds; TIPODOCUMENTO says which kind each one is
  // and, with the trip, is the only required field. SERIE is a number here but text of three
  // characters in TControleViagensNf, so a series such as "A1" fits there and not here. A trip's
  // full weight or value is spread over the three document tables, since each keeps its own PESO
  // and VALORTOTAL.
  Classe(t, "TControleViagensNfOutros", "controleviagens_nfoutros",
         {
             ChaveDoBanco("vno_cd_vno"),
             Int("CODCONTROLEVIAGENS", "Cód. Controle Viagens", "vno_cd_controleviagens", kReq),
             Int("TIPODOCUMENTO", "Tipo de Documento", "vno_cd_documento", kReq),
             Int("SERIE", "Série", "vno_ds_serie"),
             Int("SUBSERIE", "Sub-Série", "vno_ds_subserie"),
             Txt("NUMERO", "Número do Documento", "vno_ds_numero", 20),
             Data("DATAEMISSAO", "Data de Emissão", "vno_dt_emissao"),
             Txt("DESCRICAO", "Descrição", "vno_ds_descricao", 100),
             Num("PESO", "Peso total em Kg", "vno_vl_peso", 0, teFloat03),
             Dinheiro("VALORTOTAL", "Valor Total", "vno_vl_totalnf"),
         });
  // Expenses, tyres and tyre fittings as the fleet reports read them.
  Classe(t, "TVeiculoDespesa", "veiculo_despesa",
         {
             Chave("CODIGO", "Código", "ved_cd_despesa"),
             Int("CODIGOEXTERNO", "Código", "ved_cd_codigo_externo"),
             DoVeiculo(Txt("PLACAVEICULO", "Placa", "vei_ds_placa", 10, 0, tePlaca), "ved_cd_veiculo"),
             DoVeiculo(Txt("DESCRICAOVEICULO", "Descrição Veículo", "vei_ds_descricao", 50), "ved_cd_veiculo"),
             DaPessoa(Txt("NOMEFORNECEDOR", "Fornecedor", "pes_ds_nome", 100), "ved_cd_fornecedor"),
             DaPessoa(Int("CODEXAUTORIZADOR", "Autorizador", "pes_cd_codigo_externo"), "ved_cd_autorizador"),
             Data("DATA", "Data", "ved_dt_data", kReq),
             Txt("DESCRICAO", "Descrição", "ved_ds_descricao", 100, kReq),
             Dinheiro("VALOR", "Valor", "ved_vl_valor", kReq),
             Num("KM", "KM", "ved_vl_km", kReq),
             Memo("OBSERVACOES", "Observações", "ved_tx_observacao"),
             Int("CODAUTORIZADOR", "Cód Autorizador", "ved_cd_autorizador", kReq),
             DaPessoa(Txt("NOMEAUTORIZADOR", "Autorizador", "pes_ds_nome", 100), "ved_cd_autorizador"),
             Int("CODFORNECEDOR", "Cód Fornecedor", "ved_cd_fornecedor"),
             DaPessoa(Int("CODEXFORNECEDOR", "Fornecedor", "pes_cd_codigo_externo"), "ved_cd_fornecedor"),
             Int("CODEMPRESA", "Cód. Empresa", "ved_cd_empresa", kReq),
             Int("CODVEICULO", "Cód Veículo", "ved_cd_veiculo", kReq),
             Txt("FINALIZADO", "Finalizado", "ved_fl_finalizado", 1),
             Txt("PROPRIO", "Serviço prestado na própria empresa", "ved_fl_proprio", 1, kReq),
             Dinheiro("MAOOBRA", "Mão de Obra de Serviço", "ved_vl_maoobra", kReq),
             Dinheiro("VALORPRODUTO", "Valor dos Produtos", "ved_vl_totalproduto", kReq),
             Ligado(Num("KMVEICULOATUAL", "KM últ movimentação", "km"), "veiculo_max_km", "ved_cd_veiculo",
                    "codigo_veiculo"),
         });

  // A product of the use-and-consumption stock spent on an expense; the key is the table's own.
  auto doProduto = [](Def d) { return Ligado(d, "produto", "vdp_cd_produto", "pro_cd_produto"); };
  // The unit price keeps four decimal places because rounding it early shifts the line's value:
  // 100 units at 0.1234 make 12.34, while at 0.12 they would make 12.00. VALORLIQUIDO is a stored
  // column, not one the mapping works out, so whoever changes the quantity or the price must write
  // it again. The same holds for the expense's VALORPRODUTO, a column of its own in
  // veiculo_despesa. ORDEMITEM is required and gives the item's place within its expense.
  Classe(t, "TVeiculoDespesaProduto", "veiculo_despesa_produto",
         {
             ChaveDoBanco("vdp_cd_veiculo_despesa_produto"),
             Int("CODIGOVEICULODESPESA", "Despesa", "vdp_cd_veiculo_despesa", kReq),
             Int("ORDEMITEM", "Ordem Item", "vdp_cd_ordem", kReq),
             Int("CODPRODUTO", "Produto", "vdp_cd_produto", kReq),
             doProduto(Int("CODIGOEXTERNOPRODUTO", "Código", "pro_cd_codigo_externo")),
             doProduto(Txt("NOMEPRODUTO", "Produto", "pro_ds_nome", 120)),
             Num("QUANTIDADE", "Quantidade", "vdp_vl_quantidade", kReq, teFloat03),
             Casas(Num("VALORUNITARIO", "Valor Unitário", "vdp_vl_valorunitario", kReq), 4),
             Num("VALORLIQUIDO", "Valor Líquido", "vdp_vl_valorliquido", kReq, teDinheiro),
         });

  // A traffic fine of a vehicle and its driver; CODIGOEXTERNO is the driver's code, not the fine's.
  auto doMunicipio = [](Def d) {
    // The town is where the fine was given, not the driver's or the company's. Its name and state
    // come from the same row, so the two cannot disagree and the fine stores neither. The
    // postcode, district and street are columns of the fine itself and do not change with the town
    // chosen.
    return Ligado(d, "auxiliares.municipio", "mul_cd_municipiolocalmulta", "mun_cd_municipio");
  };
  // The driver is stored on the fine and required, so a vehicle that later changes drivers keeps
  // its old fines under the driver they were given to. HORAMULTA is written out as a bare
  // definition because it needs ftTime: name, caption, column, type, a size of 0 and the flag, in
  // that order. The two appeal dates are optional, since a fine may have no appeal, while the
  // dates of the fine, its due date and its receipt are all required.
  Classe(t, "TMulta", "multa",
         {
             Chave("CODIGO", "Código", "mul_cd_multa"),
             DoVeiculo(Txt("PLACA", "Placa Veículo", "vei_ds_placa", 10, 0, tePlaca), "mul_cd_veiculo"),
             DaPessoa(Txt("NOMEMOTORISTA", "Motorista", "pes_ds_nome", 60), "mul_cd_motorista"),
             Txt("DESCRICAOMULTA", "Descrição Multa", "mul_ds_descricaomulta", 80, kReq),
             Int("CODVEICULO", "Código Veículo", "mul_cd_veiculo", kReq),
             DoVeiculo(Txt("DESCRICAOVEICULO", "Descrição Veículo", "vei_ds_descricao", 50), "mul_cd_veiculo"),
             Int("CODMOTORISTA", "Motorista", "mul_cd_motorista", kReq),
             DaPessoa(Int("CODIGOEXTERNO", "Código do Motorista", "pes_cd_codigo_externo"), "mul_cd_motorista"),
             Data("DATAMULTA", "Data Multa", "mul_dt_datamulta", kReq),
             {"HORAMULTA", "Hora Multa", "mul_tm_horamulta", ftTime, 0, kReq},
             Int("CLASSIFICACAOMULTA", "Classificação Multa", "mul_cd_classificacaomulta", kReq),
             Int("PONTOSMULTA", "Pontos Multa", "mul_cd_pontosmulta", kReq),
             Dinheiro("VALORMULTA", "Valor Multa", "mul_vl_valormulta", kReq),
             Data("VENCIMENTOMULTA", "Vencimento Multa", "mul_dt_datavencmulta", kReq),
             Int("SITURECONHECIMCOND", "Situação Reconhecimento Condutor", "mul_cd_situreconhecimcond", kReq),
             Txt("FORMARECEBMULTA", "Forma Recebimento Multa", "mul_ds_formarecebmulta", 60, kReq),
             Data("DATARECEBMULTA", "Data Recebimento Multa", "mul_dt_datarecebmulta", kReq),
             Int("CODMUNICIPIOLOCALMULTA", "Município", "mul_cd_municipiolocalmulta", kReq),
             doMunicipio(Txt("NOMEMUNICIPIOLOCALMULTA", "Município", "mun_ds_municipio", 60)),
             doMunicipio(Txt("UFMUNICIPIOLOCALMULTA", "UF", "mun_ds_uf", 2)),
             Txt("CEPLOCALMULTA", "CEP", "mul_ds_ceplocalmulta", 15, kReq),
             Txt("BAIRROLOCALMULTA", "Bairro", "mul_ds_bairrolocalmulta", 60, kReq),
             Txt("ENDERECOLOCALMULTA", "Endereço", "mul_ds_logradourolocalmulta", 60, kReq),
             Int("RESPONPAGMULTA", "Responsável Pagamento Multa", "mul_cd_responpagmulta", kReq),
             Data("DATAENVRECURSOMULTA", "Data Envio Recurso Multa", "mul_dt_dataenvrecurso"),
             Data("DATARETRECURSOMULTA", "Data Retorno Recurso Multa", "mul_dt_dataretrecurso"),
             Int("CODEMPRESA", "Cód. Empresa", "mul_cd_empresa"),
         });

  // This row holds the tyre's present state: vehicle, position, distance and status. Each movement
  // keeps its own copy of position and distance, so the past is read from TMovimentacaoPneu and
  // not from here. CODVEICULO is optional, and without one KMVEICULOATUAL has no vehicle to look
  // up. POSICAO and the movement's POSICAOPNEU are both four characters long and should be changed
  // together. The supplier is required, unlike in the fuellings, tolls and expenses.
  Classe(t, "TPneu", "pneu",
         {
             Chave("CODIGO", "Código", "pne_cd_pneu"),
             Int("CODIGOEXTERNO", "Código", "pne_cd_codigo_externo"),
             Txt("REFERENCIA", "Referência", "pne_ds_referencia", 60, kReq),
             Txt("MODELO", "Modelo", "pne_ds_modelo", 60),
             Txt("MARCA", "Marca", "pne_ds_marca", 60),
             Int("CODEMPRESA", "Código da Empresa", "pne_cd_empresa"),
             Data("AQUISICAO", "Data de Aquisição", "pne_dt_aquisicao", kReq),
             Data("COLOCACAO", "Data de Colocação", "pne_dt_colocacao"),
             Num("VALOR", "Valor de Compra", "pne_vl_valor", 0, teDinheiro),
             Int("CODFORNECEDOR", "Cód. Fornecedor", "pne_cd_fornecedor", kReq),
             DaPessoa(Txt("NOMEFORNECEDOR", "Fornecedor", "pes_ds_nome", 60), "pne_cd_fornecedor"),
             DaPessoa(Int("CODEXFORNECEDOR", "Fornecedor", "pes_cd_codigo_externo"), "pne_cd_fornecedor"),
             Txt("STATUS", "Status", "pne_fl_status", 1, kReq),
             Int("CODVEICULO", "Cód. Veículo", "pne_cd_veiculo"),
             Txt("POSICAO", "Posição", "pne_ds_posicao", 4),
             Num("KM", "Km do Pneu", "pne_vl_km_pneu"),
             Txt("ATIVO", "Ativo", "pne_fl_ativo", 1),
             Txt("TRACAO", "Tração", "pne_fl_tracao", 1),
             Ligado(Num("KMVEICULOATUAL", "KM últ movimentação", "km"), "veiculo_max_km", "pne_cd_veiculo",
                    "codigo_veiculo"),
             Txt("TIPO", "Tipo Pneu", "pne_fl_tipo", 1),
             Data("DATAINATIVACAO", "Data Inativação", "pne_dt_inativacao"),
         });

  // Movements are only inserted; one off any vehicle (a maintenance sending or return) carries vehicle 0.
  auto doPneuMovimentado = [](Def d) { return Ligado(d, "pneu", "mvp_cd_pneu", "pne_cd_pneu"); };
  // CODVEICULO is required even for a tyre that is off any vehicle, which is why such a movement
  // stores 0 instead of leaving it empty. Code that groups or joins movements by vehicle has to
  // expect that 0 and not take it for a real one. KMVEICULO and KMPNEU are the readings kept with
  // the movement; the tyre's own record can move on without altering them.
  Classe(t, "TMovimentacaoPneu", "movimentacao_pneu",
         {
             Chave("CODIGO", "Código", "mvp_cd_movimento_pneu"),
             Int("CODIGOEXTERNO", "Código", "mvp_cd_codigo_externo"),
             doPneuMovimentado(Txt("REFERENCIAPNEU", "Ref Pneu", "pne_ds_referencia", 60)),
             doPneuMovimentado(Int("CODEXTERNOPNEU", "Código Pneu", "pne_cd_codigo_externo")),
             DoVeiculo(Txt("DESCRICAOVEICULO", "Descrição de Veículo", "vei_ds_descricao", 10), "mvp_cd_veiculo"),
             DoVeiculo(Txt("PLACA", "Placa de Veículo", "vei_ds_placa", 10, 0, tePlaca), "mvp_cd_veiculo"),
             Int("CODPNEU", "Código do Pneu", "mvp_cd_pneu", kReq),
             Int("CODVEICULO", "Código do Veículo", "mvp_cd_veiculo", kReq),
             Num("KMVEICULO", "Km atual do Veículo", "mvp_vl_km_veiculo", kReq),
             Data("DATAMOVIMENTO", "Data envio", "mvp_dt_movimento", kReq),
             Txt("OBSERVACAO", "Observação", "mvp_ds_obs", 100),
             Int("CODEMPRESA", "Código da Empresa", "mvp_cd_empresa"),
             Num("KMPNEU", "Km atual do Pneu", "mvp_vl_km_pneu"),
             Txt("POSICAOPNEU", "Posição Pneu", "mvp_ds_posicao_pneu", 4),
             Txt("TIPOMOVIMENTACAO", "Tipo Movimentação", "mvp_fl_tipo_movimentacao", 1),
         });

  // Same table and key as doPneuMovimentado, but starting from mnp_cd_pneu. Each tyre helper is
  // tied to the column of one block: used in another, it would name a column which that block's
  // table does not map.
  auto doPneuEmManutencao = [](Def d) { return Ligado(d, "pneu", "mnp_cd_pneu", "pne_cd_pneu"); };
  // A sending and its delivery can share one row: ENTREGUE is required from the start, while
  // DATAENTREGA is optional and can stay empty until the tyre is back. The supplier and the
  // service value are optional too, so a row can be saved before either is known. KMPNEU is
  // required here although a movement may leave it out.
  Classe(t, "TManutencaoPneu", "manutencao_pneu",
         {
             Chave("CODIGO", "Código", "mnp_cd_manutencao_pneu"),
             Int("CODIGOEXTERNO", "Código", "mnp_cd_codigo_externo"),
             doPneuEmManutencao(Txt("REFERENCIAPNEU", "Ref Pneu", "pne_ds_referencia", 60)),
             DaPessoa(Txt("NOMEFORNECEDOR", "Fornecedor", "pes_ds_nome", 60), "mnp_cd_fornecedor"),
             DaPessoa(Int("CODEXFORNECEDOR", "Fornecedor", "pes_cd_codigo_externo"), "mnp_cd_fornecedor"),
             Int("CODPNEU", "Código do Pneu", "mnp_cd_pneu", kReq),
             doPneuEmManutencao(Int("CODEXPNEU", "Ref Pneu", "pne_cd_codigo_externo")),
             Int("CODFORNECEDOR", "Código da Fornecedor", "mnp_cd_fornecedor"),
             Data("DATAMOVIMENTO", "Data envio", "mnp_dt_movimento", kReq),
             Data("DATAENTREGA", "Data entrega", "mnp_dt_entrega"),
             Txt("OBSERVACAO", "Observação", "mnp_ds_obs", 100),
             Int("CODEMPRESA", "Código da Empresa", "mnp_cd_empresa"),
             Num("KMPNEU", "Km atual do Pneu", "mnp_vl_km_pneu", kReq),
             // "S" a sending; "E" is read as a return but never written.
             Txt("TIPOMOVIMENTACAO", "Tipo Movimentação", "mnp_fl_tipo_movimentacao", 1),
             Dinheiro("VALORSERVICO", "Valor Serviço", "mnp_vl_valorservico"),
             Txt("ENTREGUE", "Entregue", "mnp_fl_entregue", 1, kReq),
         });

  // The header of a tyre service on one vehicle; its items point back to CODIGO through
  // mpi_cd_manutencao_pneu_veiculo. KMATUALVEICULO is the reading stored with the service, not the
  // running figure that other blocks join from veiculo_max_km, so it stays fixed as the vehicle
  // travels on. VALORTOTAL is stored as well, and the mapping does not add it up from the items.
  // USUARIO and MAQUINA are required and kept as bare codes, with no joined name.
  Classe(t, "TManutencaoPneuVeiculo", "manutencao_pneu_veiculo",
         {
             Chave("CODIGO", "Código", "mpv_cd_manutencao_pneu_veiculo"),
             Int("CODEMPRESA", "Código Empresa", "mpv_cd_empresa", kReq),
             Int("CODIGOEXTERNO", "Código", "mpv_cd_codigo_externo"),
             Data("DATALANCAMENTO", "Data Lançamento", "mpv_dt_lancamento", kReq),
             Data("DATAMOVIMENTO", "Data Movimento", "mpv_dt_movimento", kReq),
             Int("CODVEICULO", "Código Veículo", "mpv_cd_veiculo", kReq),
             DoVeiculo(Txt("PLACA", "Placa", "vei_ds_placa", 10, 0, tePlaca), "mpv_cd_veiculo"),
             DoVeiculo(Txt("DESCRICAO", "Descrição Veículo", "vei_ds_descricao", 50), "mpv_cd_veiculo"),
             Num("KMATUALVEICULO", "Km Atual Veículo", "mpv_vl_km_atual_veiculo", kReq),
             Int("CODMOTORISTA", "Código Motorista", "mpv_cd_motorista", kReq),
             DaPessoa(Int("CODEXMOTORISTA", "Código Motorista", "pes_cd_codigo_externo"), "mpv_cd_motorista"),
             DaPessoa(Txt("NOMEMOTORISTA", "Nome do Motorista", "pes_ds_nome", 60), "mpv_cd_motorista"),
             Dinheiro("VALORTOTAL", "Valor Total", "mpv_vl_valor_total", kReq),
             Int("USUARIO", "Código Usuário", "mpv_cd_usuario", kReq),
             Int("MAQUINA", "Código Máquina", "mpv_cd_maquina", kReq),
         });

  // Starts from mpi_cd_pneu on the item. Only the tyre's external code and reference go through
  // it, so those two follow the tyre's record, while the item's status, type and distances are
  // columns of its own and stay as they were saved.
  auto doPneu = [](Def d) { return Ligado(d, "pneu", "mpi_cd_pneu", "pne_cd_pneu"); };
  // REMOCAO is required and tells whether the row takes a tyre off, so one service can list
  // removed and fitted tyres together, each with its CONTROLE number. The three distances are
  // required on every row, fitted tyres included. KMRODADO is a stored column that the mapping
  // does not derive: for a use from 10,000 to 45,000 km, the code that saves the item has to
  // supply the 35,000 itself and write it again if either end changes.
  Classe(t, "TManutencaoPneuVeiculoItem", "manutencao_pneu_veiculo_item",
         {
             ChaveDoBanco("mpi_cd_manutencao_pneu_veiculo_item"),
             Int("CODMANUTENCAOPNEUVEICULO", "Código Manutenção Pneu Veículo", "mpi_cd_manutencao_pneu_veiculo", kReq),
             Int("CONTROLE", "Controle Item", "mpi_cd_controle", kReq),
             Txt("REMOCAO", "Remoção", "mpi_fl_remocao", 1, kReq),
             Int("CODPNEU", "Código Pneu", "mpi_cd_pneu", kReq),
             doPneu(Int("CODEXPNEU", "Código Pneu", "pne_cd_codigo_externo")),
             doPneu(Txt("REFERENCIAPNEU", "Ref Pneu", "pne_ds_referencia", 60)),
             Num("VALOR", "Valor Pneu", "mpi_vl_valor", kReq, teDinheiro),
             Num("KMINICIOUSO", "Km Início Uso", "mpi_vl_km_inicio_uso", kReq),
             Num("KMFIMUSO", "Km Fim Uso", "mpi_vl_km_fim_uso", kReq),
             Num("KMRODADO", "Km Rodado", "mpi_vl_km_rodado", kReq),
             Txt("STATUSPNEU", "Status Pneu", "mpi_fl_status_pneu", 1),
             Txt("TIPOPNEU", "Tipo Pneu", "mpi_fl_tipo_pneu", 1),
         });
}

}  // namespace qv::datamodel::blocos
