#pragma once
// The classic engine's provider rules as one constant row per municipal system: the layout and version
// family, how its notes write rates, dates, the service-list item and the withheld ISS, which groups
// the readers take for it and which elements, forms and identifiers the ABRASF writers give it. The
// readers and writers ask the row instead of testing provider names where they work, so a system's
// particularities are read in one place. Rows are built once, at compile time, from the rule lists of ProvedorTracos.cpp.

#include "nfse/classic/pnfsConversao.h"

#include <string_view>

namespace nfse::classic {

// How the service-list item is written after its digits are read ("07.01" is the general form).
enum class FormaItemLista : std::uint8_t { Ponto, PontoSemZero, QuatroDigitos, Inteiro };
// How the withheld-ISS flag is read back.
enum class LeituraIssRetido : std::uint8_t { Geral, Centi, Adm };
// What the reply cleaning removes beyond the namespace prefixes.
enum class LimpezaRetorno : std::uint8_t { Nenhuma, CdataEReais, SemTcTs, Https };
// The element of the note header that carries the note's web address.
enum class TagLink : std::uint8_t { Nenhuma, LinkVisualizacaoNfse, LinkNota, UrlNfse };
// How "DataEmissao" of the note header is read.
enum class FormaDataEmissao : std::uint8_t { DataHora, Data, DiaMesAnoHora, Variavel, Adm };
// How "Competencia" is kept: as read, or a date rewritten as text in one of the provider's forms.
enum class FormaCompetencia : std::uint8_t { Texto, DataHoraTexto, DataTexto, AnoBarraMes, MesPorExtenso };

// Writers: whether an element of the layout is optional, required or not written at all.
enum class Presenca : std::uint8_t { Opcional, Obrigatorio, Ausente };
// When a required-or-optional element turns required.
enum class QuandoObrigatorio : std::uint8_t { Nunca, Sempre, SeOptanteSN, SeNaoOptanteSN };
// Where the withheld ISS amount sits among the ABRASF v1 values.
enum class PosicaoIssRetido : std::uint8_t { AposIss, AposLiquido, Ausente };
// How the ABRASF v1 writer takes the service-list item.
enum class ItemListaEscrito : std::uint8_t { Como, Digitos, SemZeroInicial, Ausente };
// Which of the CNAE / municipal taxation code pairs the ABRASF v1 service carries.
enum class CodigosServico : std::uint8_t { CnaeETributacao, TributacaoECnaeAntesDaDiscriminacao, Nenhum };
// The payment-condition group of the ABRASF v1 writer.
enum class CondicaoPagamentoEscrita : std::uint8_t { Nenhuma, ComCondicao, SoParcelas };

// ABRASF v2 writer.
// The RPS identifier (N: the number's digits, S: the series).
enum class IdRpsV2 : std::uint8_t { NumeroSerie, rpsNumeroSerie, CnpjImLoteNumero, Tecnos, RPSNumeroSerieTipo, RpsNumero,
                                    rpsNumero, Numero, Vazio };
// The attributes of "InfDeclaracaoPrestacaoServico".
enum class AtributoDeclaracaoV2 : std::uint8_t { Nenhum, Id, IdDigitosEm3550704, IdDec, IdENamespace, IdDeclaracaoCnpj,
                                                 IdVazio, IdDeclaracaoMinusculo, NamespaceEId };
// The attribute of the inner "Rps".
enum class AtributoRpsV2 : std::uint8_t { rpsIdSeIdentificador, Nenhum, IdLoteNumero, IdDoRps, IdVazio };
// Series, type and status of the inner "Rps".
enum class IdentificacaoRpsV2 : std::uint8_t { Completa, TipoEStatusFixos, SoNumero };
// The type, size and occurrence of the emission date.
enum class DataEmissaoV2 : std::uint8_t { Data, DataHora, DataHoraEm3101508, DataEm3136702 };
// "Competencia" given as text; and when it is empty, the emission date in its place.
enum class CompetenciaV2 : std::uint8_t { Data, Texto10, DataHoraOpcional, Ausente, Fintel, Texto19 };
enum class CompetenciaVaziaV2 : std::uint8_t { Data, Ausente, DataHoraOpcional, Fintel };
// "OptanteSimplesNacional" and "IncentivoFiscal" after the parties.
enum class OptanteIncentivoV2 : std::uint8_t { Ambos, Nenhum, Invertidos, SoIncentivo };
// The first amounts of "Valores": the provider's own set of required ones, or the default optional rules.
enum class ValoresV2 : std::uint8_t { Padrao, SeteObrigatorios, SeteEIssObrigatorios };
enum class TributosV2 : std::uint8_t { Opcionais, Obrigatorios, ObrigatoriosSemOutrasRetencoes };
enum class DescontosV2 : std::uint8_t { CondicionadoPrimeiro, AmbosObrigatorios, AmbosOpcionais, SoIncondicionado,
                                        SoIncondicionadoObrigatorio };
enum class ResponsavelRetencaoV2 : std::uint8_t { SeRetido, Nunca, Sempre };
enum class ItemListaV2 : std::uint8_t { Como, Digitos, ComoObrigatorio, SemZeroInicial, Ausente };
enum class CodigoTributacaoV2 : std::uint8_t { Digitos, DigitosObrigatorio, Como };
// Where "Discriminacao" and "CodigoMunicipio" stand beside the municipal taxation code.
enum class OrdemServicoV2 : std::uint8_t { Padrao, DiscriminacaoPrimeiro, MunicipioPrimeiro };
enum class CodigoPaisV2 : std::uint8_t { Opcional, Obrigatorio, Ausente, SoExportacao };
enum class ExigibilidadeV2 : std::uint8_t { Codigo, ZeroECodigo, Ausente };
// The credentials the provider group carries.
enum class CredenciaisV2 : std::uint8_t { Nenhuma, Token, SenhaEFrase, KeyAuthRequestId };
enum class NomeTomadorV2 : std::uint8_t { Tomador, TomadorServico, TomadorServicoEm201, TomadorServicoForaDe3136702,
                                          TomadorServicoForaDe3115300, Nenhum };
enum class PaisEnderecoV2 : std::uint8_t { Sempre, Nunca, SoExterior };
enum class ContatoV2 : std::uint8_t { SeInformado, Sempre, Nunca };

struct ProvedorTracos {
  TLayOutXML layout = loNone;
  TVersaoNFSe versao = ve100;

  FormaItemLista itemLista = FormaItemLista::Ponto;
  // The item comes from "CodigoTributacaoMunicipio" whatever "ItemListaServico" says.
  bool itemDoCodigoTributacao = false;
  LeituraIssRetido leituraIssRetido = LeituraIssRetido::Geral;
  LimpezaRetorno limpezaRetorno = LimpezaRetorno::Nenhuma;

  // Note header and the frame around the layout readers.
  TagLink tagLink = TagLink::Nenhuma;
  FormaDataEmissao dataEmissao = FormaDataEmissao::DataHora;
  bool dhRecebimentoDaEmissao = false;
  // "DataEmissaoRps" as day/month/year text, or in the system's date form.
  bool dataEmissaoRpsDiaMesAno = false;
  bool dataEmissaoRpsSistema = false;
  FormaCompetencia competenciaCabecalho = FormaCompetencia::Texto;
  bool incentivoFiscalNoCabecalho = false;
  bool semNfseSubstituida = false;
  // A cancellation group marks the note cancelled only when it gives a date.
  bool cancelamentoExigeData = false;
  bool dataHoraCancelamentoDiaMesAno = false;
  bool statusAposLeitura = false;
  bool grupoRetornoConsultaRPS = false;

  // ABRASF v1.
  bool aliquotaX100RpsV1 = false;
  bool aliquotaX100NfseV1 = false;
  bool itensServicoV1 = false;
  bool parcelasV1 = false;
  bool municipioPrestacaoNfseV1 = false;
  bool numeroRpsNoCabecalhoV1 = false;

  // ABRASF v1 writer.
  bool defTiposDoServicoEnviarV1 = false;
  bool semDefTiposV1 = false;
  bool rpsSemAtributoV1 = false;
  // The RPS identifier is "rps" + the number's digits instead of the digits + the series.
  bool idRpsComPrefixoV1 = false;
  // The Id attribute of InfRps takes the RPS number as typed.
  bool idInfRpsPeloNumeroV1 = false;
  bool semRegimeEspecialV1 = false;
  bool semOptanteEIncentivadorV1 = false;
  bool outrasInformacoesV1 = false;
  // The deductions, PIS, COFINS, INSS, IR, CSLL and ISS amounts are required.
  bool valoresObrigatoriosV1 = false;
  bool valorTotalRecebidoV1 = false;
  PosicaoIssRetido issRetidoV1 = PosicaoIssRetido::AposIss;
  bool outrasRetencoesObrigatoriasV1 = false;
  Presenca baseCalculoV1 = Presenca::Opcional;
  QuandoObrigatorio aliquotaObrigatoriaV1 = QuandoObrigatorio::Nunca;
  bool aliquotaDuasCasasV1 = false;
  bool semValorLiquidoV1 = false;
  bool descontosObrigatoriosV1 = false;
  ItemListaEscrito itemListaV1 = ItemListaEscrito::Como;
  CodigosServico codigosServicoV1 = CodigosServico::CnaeETributacao;
  bool informacoesComplementaresV1 = false;
  bool prestadorPorCpfCnpjV1 = false;
  bool inscricaoEstadualTomadorV1 = false;
  bool identificacaoTomadorSempreV1 = false;
  // The taker's town and state are "Cidade" and "Estado".
  bool cidadeEstadoV1 = false;
  // E-mail and phone follow the taker's address, required, with no "Contato" group.
  bool contatoSemGrupoV1 = false;
  CondicaoPagamentoEscrita condicaoPagamentoV1 = CondicaoPagamentoEscrita::Nenhuma;

  // ABRASF v2.
  FormaCompetencia competenciaRpsV2 = FormaCompetencia::Texto;
  FormaCompetencia competenciaNfseV2 = FormaCompetencia::Texto;
  bool admV2 = false;
  bool producaoNaDeclaracao = false;
  bool exigibilidadeSemISS = false;
  bool prestadorPorCpfCnpjRpsV2 = false;
  bool prestadorPorCpfCnpjNfseV2 = false;
  bool razaoSocialNoPrestadorNfseV2 = false;
  bool issRetidoDoValorIssRpsV2 = false;
  bool issRetidoDoValorIssNfseV2 = false;
  bool valoresNfseNoServico = false;
  bool itensPorServico = false;
  bool idNaDeclaracao = false;
  bool semGrupoRps = false;
  bool numeroRpsNoInfNfse = false;
  bool dataEmissaoRpsVariavel = false;
  bool dataEmissaoRpsDiaMesAnoV2 = false;
  bool tipoRpsFixo = false;
  bool issRetidoNoGrupoProprio = false;
  bool aliquotaX100NfseV2 = false;
  // Withheld ISS stated without an amount: the amount is the ISS, or rate × value.
  bool issRetidoSemValorDoIss = false;
  bool issRetidoSemValorCalculado = false;

  // ABRASF v2 writer.
  bool defTiposDoServicoEnviarV2 = false;
  // With a batch number the root's attribute is the RPS number as Id, in place of the namespace.
  bool raizIdPeloLoteV2 = false;
  bool rpsSemAtributoV2 = false;
  IdRpsV2 idRpsV2 = IdRpsV2::NumeroSerie;
  bool suprimirDecimaisV2 = false;
  AtributoDeclaracaoV2 atributoDeclaracaoV2 = AtributoDeclaracaoV2::Nenhum;
  bool campoIdNaDeclaracaoV2 = false;
  AtributoRpsV2 atributoRpsV2 = AtributoRpsV2::rpsIdSeIdentificador;
  IdentificacaoRpsV2 identificacaoRpsV2 = IdentificacaoRpsV2::Completa;
  DataEmissaoV2 dataEmissaoV2 = DataEmissaoV2::Data;
  CompetenciaV2 competenciaV2 = CompetenciaV2::Data;
  CompetenciaVaziaV2 competenciaVaziaV2 = CompetenciaVaziaV2::Data;
  // The Tecnos extension: its wrapper groups, zero amounts, tax-burden block, tail and required fields.
  bool extensaoTecnosV2 = false;
  // Outside 3136702 the services go as a list before the competence, with the overall values after the flags.
  bool listaServicosForaDe3136702V2 = false;
  // One "Servico" group per item, straight in the declaration.
  bool servicoPorItemV2 = false;
  bool naturezaNaDeclaracaoV2 = false;
  bool semRegimeEspecialV2 = false;
  bool regimeEOptanteFixosEm3550704V2 = false;
  OptanteIncentivoV2 optanteIncentivoV2 = OptanteIncentivoV2::Ambos;
  bool informacoesComplementaresV2 = false;
  bool producaoV2 = false;
  bool quartosV2 = false;
  ValoresV2 valoresV2 = ValoresV2::Padrao;
  bool deducoesObrigatoriasV2 = false;
  TributosV2 tributosV2 = TributosV2::Opcionais;
  Presenca valorIssV2 = Presenca::Opcional;
  // "OutrasRetencoes" and "ValTotTributos" after the taxes; or "ValTotTributos" alone.
  bool outrasRetencoesETotalTributosV2 = false;
  bool totalTributosV2 = false;
  Presenca valorIssAposTributosV2 = Presenca::Ausente;
  bool aliquotaDuasCasasV2 = false;
  QuandoObrigatorio aliquotaObrigatoriaV2 = QuandoObrigatorio::Nunca;
  DescontosV2 descontosV2 = DescontosV2::CondicionadoPrimeiro;
  bool semIssRetidoV2 = false;
  ResponsavelRetencaoV2 responsavelRetencaoV2 = ResponsavelRetencaoV2::SeRetido;
  ItemListaV2 itemListaV2 = ItemListaV2::Como;
  bool cnaeObrigatorioV2 = false;
  CodigoTributacaoV2 codigoTributacaoV2 = CodigoTributacaoV2::Digitos;
  OrdemServicoV2 ordemServicoV2 = OrdemServicoV2::Padrao;
  CodigoPaisV2 codigoPaisV2 = CodigoPaisV2::Opcional;
  ExigibilidadeV2 exigibilidadeV2 = ExigibilidadeV2::Codigo;
  Presenca municipioIncidenciaV2 = Presenca::Opcional;
  bool listaItensServicoV2 = false;
  CredenciaisV2 credenciaisV2 = CredenciaisV2::Nenhuma;
  NomeTomadorV2 tomadorVazioV2 = NomeTomadorV2::Tomador;
  NomeTomadorV2 nomeTomadorV2 = NomeTomadorV2::Tomador;
  bool inscricaoEstadualTomadorV2 = false;
  // A foreign taker ("EX") gets "NifTomador" and "EnderecoExterior".
  bool tomadorExteriorV2 = false;
  bool identificacaoSemUfV2 = false;
  bool atualizaTomadorV2 = false;
  bool tipoLogradouroV2 = false;
  // "Cep" right after "Bairro", and no "Uf".
  bool cepAposBairroV2 = false;
  PaisEnderecoV2 paisEnderecoV2 = PaisEnderecoV2::Sempre;
  bool cepObrigatorioV2 = false;
  ContatoV2 contatoV2 = ContatoV2::SeInformado;
  bool dddETipoTelefoneV2 = false;
  // The intermediary's Cpf and Cnpj both written, and its inscription required.
  bool intermediarioCpfECnpjV2 = false;
  bool razaoIntermediarioObrigatoriaV2 = false;
};

const ProvedorTracos& Tracos(TnfseProvedor p);

}  // namespace nfse::classic
