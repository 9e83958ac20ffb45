/*
 * Issues slips cleared through Santander for correspondent 637: it composes the barcode's free
 * field and the printed fields, supplies the CNAB 400 detail with its message record, and reads
 * the 400 return. The constructor hands constant column tables to the base class, and
 * CampoDetalhe400 answers the columns left to the bank, passing what does not depend on Santander
 * to the sofisa functions defined near the end. PreparaDetalhe400 and MontarCampoNossoNumero write
 * into the title, so its instructions and wallet can differ after a call.
 */
#include "bankslips/bancos/BancoSofisaSantander.h"

#include "bankslips/bancos/Sofisa400.h"

#include "bankslips/ArquivoRetorno.h"
#include "bankslips/Banco.h"
#include "bankslips/Campos.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Registro.h"
#include "bankslips/Tabelas.h"
#include "bankslips/Titulo.h"
#include "platform/text/Documentos.h"
#include "platform/text/Texto.h"

#include <array>
#include <cmath>

namespace qv::boleto {

namespace {

using T = TTipoOcorrencia;
using qv::data::Date;
using qv::text::Apara;
using qv::text::SoDigitos;

// Codes 6 and 10 share toRetornoLiquidado, and 28 and 40 share toRetornoDebitoTarifas, so a type
// alone cannot tell which of the two codes the bank sent.
constexpr TLinhaOcorrencia kOcorrencias[] = {
    {2, T::toRetornoEntradaConfirmadaNaCip, "Entrada Confirmada"},
    {3, T::toRetornoRemessaRejeitada, "Entrada Rejeitada - ver motivo"},
    {6, T::toRetornoLiquidado, "Liquidação Normal"},
    {8, T::toRetornoLiquidadoEmCartorio, "Liquidação em Cartório"},
    {9, T::toRetornoBaixaAutomatica, "Baixa Automática"},
    {10, T::toRetornoLiquidado, "Liquidação Normal"},
    {12, T::toRetornoAbatimentoConcedido, "Confirma Abatimento"},
    {13, T::toRetornoAbatimentoCancelado, "Abatimento Cancelado"},
    {14, T::toRetornoVencimentoAlterado, "Vencimento Alterado"},
    {15, T::toRetornoBaixaRejeitada, "Baixa Rejeitada - ver motivo"},
    {16, T::toRetornoInstrucaoRejeitada, "Instrução Rejeitada - ver motivo"},
    {19, T::toRetornoConfInstrucaoProtesto, "Confirma Recebimento de Ordem de Protesto"},
    {20, T::toRetornoConfInstrucaoSustacaoProtesto, "Confirma Recebimento de Ordem de Sustação"},
    {22, T::toRetornoAlteracaoSeuNumero, "Seu número alterado"},
    {23, T::toRetornoEncaminhadoACartorio, "Título enviado para cartório"},
    {24, T::toRetornoRecebimentoInstrucaoNaoProtestar, "Confirma recebimento de ordem de não protestar"},
    {28, T::toRetornoDebitoTarifas, "Débito de Tarifas/Custas – Correspondentes"},
    {40, T::toRetornoDebitoTarifas, "Débito de Tarifas/Custas – Correspondentes"},
    {43, T::toRetornoBaixaPorProtesto, "Baixado por ter sido protestado"},
};

constexpr auto kCodigosRemessa = MovimentosComuns(
    {
        {7, T::toRemessaAlterarControleParticipante},
        {8, T::toRemessaAlterarNumeroControle},
        {18, T::toRemessaCancelarInstrucaoProtesto},
        {98, T::toRemessaNaoProtestar},
    });

// sofisa::Campo400 looks the movement column up here. The table cannot be swapped for
// kCodigosRemessa: toRemessaNaoProtestar is 10 in this one and 98 in the other.
constexpr auto kMovimentos = MovimentosComuns(
    {
        {10, T::toRemessaNaoProtestar},
        {18, T::toRemessaCancelarInstrucaoProtesto},
    });

// Each text opens with its two-character code and a blank, because MotivoRejeicao finds a reason
// by testing how the text starts. A new entry must keep that shape, and a code listed twice would
// give its first text.
constexpr std::string_view kRecusaRemessa[] = {
    "03 CEP inválido – Não temos cobrador – Cobrador não Localizado",
    "04 Sigla do Estado inválida",
    "05 Data de Vencimento inválida ou fora do prazo mínimo",
    "06 Código do Banco inválido",
    "08 Nome do sacado não informado",
    "10 Logradouro não informado",
    "14 Registro em duplicidade",
    "19 Data de desconto inválida ou maior que a data de vencimento",
    "20 Valor de IOF não numérico",
    "21 Movimento para título não cadastrado no sistema",
    "22 Valor de desconto + abatimento maior que o valor do título",
    "25 CNPJ ou CPF do sacado inválido (aceito com restrições)",
    "26 Espécie de documento inválida",
    "27 Data de emissão do título inválida",
    "28 Seu número não informado",
    "29 CEP é igual a espaço ou zeros; ou não numérico",
    "30 Valor do título não numérico ou inválido",
    "36 Valor de permanência (mora) não numérico",
    "37 Valor de permanência inconsistente, pois, dentro de um mês, será maior que o valor do título",
    "38 Valor de desconto/abatimento não numérico ou inválido",
    "39 Valor de abatimento não numérico",
    "42 Título já existente em nossos registros. Nosso número não aceito",
    "43 Título enviado em duplicidade nesse movimento",
    "44 Título zerado ou em branco; ou não numérico na remessa",
    "46 Título enviado fora da faixa de Nosso Número, estipulada para o cliente",
    "51 Tipo/Número de Inscrição Sacador/Avalista Inválido",
    "52 Sacador/Avalista não informado",
    "53 Prazo de vencimento do título excede ao da contratação",
    "54 Banco informado não é nosso correspondente 140-142",
    "55 Banco correspondente informado não cobra este CEP ou não possui faixas de CEP cadastradas",
    "56 Nosso número no correspondente não foi informado",
    "57 Remessa contendo duas instruções incompatíveis – não protestar e dias de protesto ou prazo para protesto inválido",
    "58 Entradas Rejeitadas – Reprovado no Represamento para Análise",
    "60 CNPJ/CPF do sacado inválido – título recusado",
    "87 Excede Prazo máximo entre emissão e vencimento",
    "AA Serviço de cobrança inválido",
    "AB Serviço de \"0\" ou \"5\" e banco cobrador <> zeros",
    "AE Título não possui abatimento",
    "AG Movto não permitido para título À Vista/Contra Apresentação",
    "AH Cancelamento de Valores Inválidos",
    "AI Nossa carteira inválida",
    "AJ Modalidade com bancos correspondentes inválida",
    "AK Título pertence a outro cliente",
    "AL Sacado impedido de entrar nesta cobrança",
    "AT Valor Pago Inválido",
    "AU Data da ocorrência inválida",
    "AV Valor da tarifa de cobrança inválida",
    "AX Título em pagamento parcial",
    "AY Título em Aberto e Vencido para acatar protesto",
    "BA Banco Correspondente Recebedor não é o Cobrador Atual",
    "BB Título deve estar em cartório para baixar",
    "BC Análise gerencial-sacado inválido p/operação crédito",
    "BD Análise gerencial-sacado inadimplente",
    "BE Análise gerencial-sacado difere do exigido",
    "BF Análise gerencial-vencto excede vencto da operação de crédito",
    "BG Análise gerencial-sacado com baixa liquidez",
    "BH Análise gerencial-sacado excede concentração",
    "CC Valor de iof incompatível com a espécie documento",
    "CD Efetivação de protesto sem agenda válida",
    "CE Título não aceito - pessoa física",
    "CF Excede prazo máximo da entrada ao vencimento",
    "CG Título não aceito – por análise gerencial",
    "CH Título em espera – em análise pelo banco",
    "CJ Análise gerencial-vencto do título abaixo przcurto",
    "CK Análise gerencial-vencto do título abaixo przlongo",
    "CS Título rejeitado pela checagem de duplicatas",
    "DA Análise gerencial – Entrada de Título Descontado com limite cancelado",
    "DB Análise gerencial – Entrada de Título Descontado com limite vencido",
    "DC Análise gerencial - cedente com limite cancelado",
    "DD Análise gerencial – cedente é sacado e teve seu limite cancelado",
    "DE Análise gerencial - apontamento no Serasa",
    "DG Endereço sacador/avalista não informado",
    "DH CEP do sacador/avalista não informado",
    "DI Cidade do sacador/avalista não informado",
    "DJ Estado do sacador/avalista inválido ou n informado",
    "DM Cliente sem Código de Flash cadastrado no cobrador",
    "DN Título Descontado com Prazo ZERO – Recusado",
    "DP Data de Referência menor que a Data de Emissão do Título",
    "DT Nosso Número do Correspondente não deve ser informado",
    "EB HSBC não aceita endereço de sacado com mais de 38 caracteres",
    "G1 Endereço do sacador incompleto (lei 12.039)",
    "G2 Sacador impedido de movimentar",
    "G3 Concentração de CEP não permitida",
    "G4 Valor do título não permitido",
    "HA Serviço e Modalidade Incompatíveis",
    "HB Inconsistências entre Registros Título e Sacador",
    "HC Ocorrência não disponível",
    "HD Título com Aceite",
    "HF Baixa Liquidez do Sacado",
    "HG Sacado Informou que não paga Boletos",
    "HH Sacado não confirmou a Nota Fiscal",
    "HI Checagem Prévia não Efetuada",
    "HJ Sacado desconhece compra e Nota Fiscal",
    "HK Compra e Nota Fiscal canceladas pelo sacado",
    "HL Concentração além do permitido pela área de Crédito",
    "HM Vencimento acima do permitido pelo área de Crédito",
    "HN Excede o prazo limite da operação",
    "IX Título de Cartão de Crédito não aceita instruções",
    "JB Título de Cartão de Crédito inválido para o Produto",
    "JC Produto somente para Cartão de Crédito",
    "JH CB Direta com operação de Desconto Automático",
    "JI Espécie de Documento incompatível para produto de Cartão de Crédito",
};

// A code has a meaning just together with its occurrence: "05" is a title already written off or
// settled here, but a bad due date in kRecusaRemessa and kRecusaInstrucao. The three lists must
// stay apart.
constexpr std::string_view kRecusaBaixa[] = {
    "05 Solicitação de baixa para título já baixado ou liquidado",
    "06 Solicitação de baixa para título não registrado no sistema",
    "08 Solicitação de baixa para título em float",
};

constexpr std::string_view kRecusaInstrucao[] = {
    "04 Data de vencimento não numérica ou inválida",
    "05 Data de Vencimento inválida ou fora do prazo mínimo",
    "14 Registro em duplicidade",
    "19 Data de desconto inválida ou maior que a data de vencimento",
    "20 Campo livre não informado",
    "21 Título não registrado no sistema",
    "22 Título baixado ou liquidado",
    "26 Espécie de documento inválida",
    "27 Instrução não aceita, por não ter sido emitida ordem de protesto ao cartório",
    "28 Título tem instrução de cartório ativa",
    "29 Título não tem instrução de carteira ativa",
    "30 Existe instrução de não protestar, ativa para o título",
    "36 Valor de permanência (mora) não numérico",
    "37 Título Descontado – Instrução não permitida para a carteira",
    "38 Valor do abatimento não numérico ou maior que a soma do valor do título + permanência + multa",
    "39 Título em cartório",
    "40 Instrução recusada – Reprovado no Represamento para Análise",
    "44 Título zerado ou em branco; ou não numérico na remessa",
    "51 Tipo/Número de Inscrição Sacador/Avalista Inválido",
    "53 Prazo de vencimento do título excede ao da contratação",
    "57 Remessa contendo duas instruções incompatíveis – não protestar e dias de protesto ou prazo para protesto inválido.",
    "AA Serviço de cobrança inválido",
    "AE Título não possui abatimento",
    "AG Movimento não permitido – Título à vista ou contra apresentação",
    "AH Cancelamento de valores inválidos",
    "AI Nossa carteira inválida",
    "AK Título pertence a outro cliente",
    "AU Data da ocorrência inválida",
    "AY Título deve estar em aberto e vencido para acatar protesto",
    "CB Título possui protesto efetivado/a efetivar hoje",
    "CT Título já baixado",
    "CW Título já transferido",
    "DO Título em Prejuízo",
    "JK Produto não permite alteração de valor de título",
    "JQ Título em Correspondente – Não alterar Valor",
    "JS Título possui Descontos/Abto/Mora/Multa",
    "JT Título possui Agenda de Protesto/Devolução",
    "99 Ocorrência desconhecida na remessa",
};

// Codes for the outgoing detail, which differ from those of the return: DS leaves as "06" and
// comes back as "12", and "03" is NS here but CH in kEspeciesRetorno.
constexpr TLinhaEspecie kEspeciesRemessa[] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"},  {"RC", "05"},
                                        {"DS", "06"}, {"LC", "07"}, {"BDP", "08"}, {"BCC", "19"}};
constexpr TLinhaEspecie kEspeciesRetorno[] = {{"DM", "01"}, {"NP", "02"}, {"CH", "03"}, {"LC", "04"}, {"RC", "05"},
                                        {"AS", "08"}, {"DS", "12"}, {"CC", "31"}, {"OU", "99"}};

// The setting tested is LayoutRemessa even where return codes are looked up, so the occurrence
// tables are refused whichever way the file goes.
void Recusa240(const TMotorBoleto& b, const char* texto) {
  if (b.LayoutRemessa == TLayoutRemessa::c240) throw EBoletoException(texto);
}

// The wallet's code in the detail: 101, 102 and 201 go as 4, 5 and 6.
std::uint64_t CarteiraSofisa(const TTitulo& titulo) {
  // A wallet that is not a number counts as 0. Numbers other than the three below pass unchanged,
  // so a title that already holds 5 yields 5, just as 102 does.
  const std::uint64_t carteira = NumeroDoTexto(titulo.Carteira()).value_or(0);
  if (carteira == 101) return 4;
  if (carteira == 102) return 5;
  if (carteira == 201) return 6;
  return carteira;
}

namespace c400 = sofisa::colunas400;
constexpr auto kDetalheSofisaSantanderNFe = JuntaColunas400(c400::kDetalhe, c400::kChaveNFe);
using sofisa::DiasApos;

constexpr TColunaHeader400 kHeader400SofisaSantander[] = {
    {27, 46, TDadoHeader400::CodigoTransmissao},
    {95, 100, TDadoHeader400::DataArquivo},
    {101, 394, TDadoHeader400::Brancos},
};

using R = TCampoRetorno400;

// The detail of the CNAB 400 return: an eleven-digit nosso número at 063-073 and the credit date at 386-391.
constexpr TColunaRetorno400 kRetorno400SofisaSantander[] = {
    {38, 62, R::SeuNumero},          {63, 73, R::NossoNumero},        {108, 108, R::Carteira},
    {109, 110, R::Ocorrencia},       {111, 116, R::DataOcorrencia},   {117, 126, R::NumeroDocumento},
    {147, 152, R::Vencimento},       {153, 165, R::ValorDocumento},   {176, 188, R::ValorDespesaCobranca},
    {215, 227, R::ValorIOF},         {228, 240, R::ValorAbatimento},  {241, 253, R::ValorDesconto},
    {254, 266, R::ValorRecebido},    {267, 279, R::ValorMoraJuros},   {386, 391, R::DataCredito},
};

}  // namespace

namespace {
// Sofisa's detail takes Bradesco's NF-e key past column 400.
constexpr TDesvioLeiaute kDesviosSofisa[] = {
    {400, 'D', "Chave da NF-e", 401, 444, "Banco Sofisa, Layout CNAB 400, Registro Detalhe, posições 401 a 444: Chave da NF-e (registro de 444 posições)"},
};
}  // namespace

// Numero is 33 because the slip clears through Santander, while NumeroCorrespondente and
// NumeroHeader400 carry 637 for the bank that gets the file. The twelve digits of
// TamanhoMaximoNossoNum match the widths used by MontarCampoNossoNumero, the detail and the free
// field (twelve plus the digit), so they have to change together.
TBancoSofisaSantander::TBancoSofisaSantander(TBancoBoleto& owner) : TBancoClass(owner) {
  DesviosLeiaute = kDesviosSofisa;
  ColunasDetalhe400 = c400::kDetalhe;
  ColunasRetorno400 = kRetorno400SofisaSantander;
  ColunasHeader400 = kHeader400SofisaSantander;
  NumeroHeader400 = "637";
  NomeHeader400 = "BANCO SOFISA SA";
  MovimentosRemessa = kCodigosRemessa;
  LayoutsRecusados.remessa240 = true;
  LayoutsRecusados.retorno240 = true;
  MensagemRetornoRecusado = "Leitura de retorno padrão CNAB 240 não implementada para Sofisa AutBank!";
  Digito = 7;
  Nome = "Banco Sofisa";
  Numero = 33;
  NumeroCorrespondente = 637;
  TamanhoMaximoNossoNum = 12;
  TamanhoCarteira = 4;
  TamanhoConta = 10;
}

// The number alone goes into the check digit, with no branch or wallet in front, so the wallet
// change made by MontarCampoNossoNumero leaves the digit as it was.
std::string TBancoSofisaSantander::DefineComposicaoNossoNumero(const TTitulo& titulo) const {
  return titulo.NossoNumero();
}

// A barcode's free field has 25 digits: "9", seven of the beneficiary's code, thirteen of the
// nosso número with its digit, "0" and three of Modalidade (1 + 7 + 13 + 1 + 3). Each part is
// zero-filled to a fixed width so that the sum holds.
std::string TBancoSofisaSantander::DefineCampoLivreCodigoBarras(const TTitulo& titulo) {
  const TCedente& c = Cedente();
  // The digit is joined before the zeros are added, so it stays last: number 12 with digit 3 gives
  // 0000000000123.
  return "9" + ZerosAEsquerda(Apara(c.CodigoCedente), 7) +
         ZerosAEsquerda(titulo.NossoNumero() + CalcularDigitoVerificador(titulo), 13) + "0" +
         ZerosAEsquerda(Apara(c.Modalidade), 3);
}

// Printing changes the title: a wallet of 4 is stored back as 101 and stays so after the call.
// CarteiraSofisa accepts both forms, so the detail says 4 whether the file is made before or after
// the slip.
std::string TBancoSofisaSantander::MontarCampoNossoNumero(const TTitulo& titulo) {
  // The slip prints the wallet under the number the bank knows it by; the title is the component's own.
  static constexpr std::array<std::pair<std::uint64_t, const char*>, 3> kCarteiras = {
      {{4, "101"}, {5, "102"}, {6, "201"}}};
  if (const auto n = NumeroDoTexto(titulo.Carteira())) {
    for (const auto& [codigo, carteira] : kCarteiras)
      if (*n == codigo) const_cast<TTitulo&>(titulo).SetCarteira(carteira);
  }
  return ZerosAEsquerda(titulo.NossoNumero(), 12) + " " + CalcularDigitoVerificador(titulo);
}

// With branch 1234, digit 5 and code 987 the field reads 1234-5/987. Without a branch digit the
// branch is dropped too, and the code stands alone.
std::string TBancoSofisaSantander::MontarCampoCodigoCedente(const TTitulo&) {
  const TCedente& c = Cedente();
  if (c.AgenciaDigito.empty()) return c.CodigoCedente;
  return c.Agencia() + "-" + c.AgenciaDigito + "/" + c.CodigoCedente;
}

// A code outside kOcorrencias becomes toRetornoOutrasOcorrencias, which has no row of its own, so
// the way back through TipoOcorrenciaToCod ends in an exception for it.
TTipoOcorrencia TBancoSofisaSantander::CodOcorrenciaToTipo(int codigo) const {
  Recusa240(Componente(), "Código de ocorrência não implementado para c240!");
  return TipoDoCodigo(codigo, {kOcorrencias}, T::toRetornoOutrasOcorrencias);
}

std::string TBancoSofisaSantander::TipoOcorrenciaToCod(TTipoOcorrencia tipo) const {
  Recusa240(Componente(), "c240 não implementado!");
  const std::string codigo = CodigoDoTipo(tipo, {kOcorrencias}, "");
  if (codigo.empty()) throw EBoletoException("Código de tipo de ocorrência indeterminado!");
  return codigo;
}

// Goes from type to code and then from code to text, so a type without a code throws here as well
// instead of giving an empty text.
std::string TBancoSofisaSantander::TipoOcorrenciaToDescricao(TTipoOcorrencia tipo) const {
  Recusa240(Componente(), "c240 não implementado!");
  return TextoDoCodigo(TipoOcorrenciaToCod(tipo), {kOcorrencias});
}

std::string TBancoSofisaSantander::MotivoRejeicao(TTipoOcorrencia tipo, std::string_view codigo) const {
  // Anything but CNAB 400 throws, so a return with reasons has to be read with LayoutRemessa at
  // c400.
  if (Componente().LayoutRemessa != TLayoutRemessa::c400)
    throw EBoletoException("cnab 240 não implementado!");
  std::span<const std::string_view> lista;
  if (tipo == T::toRetornoRemessaRejeitada)
    lista = kRecusaRemessa;
  else if (tipo == T::toRetornoBaixaRejeitada)
    lista = kRecusaBaixa;
  else if (tipo == T::toRetornoInstrucaoRejeitada)
    lista = kRecusaInstrucao;
  else
    return {};
  // The code must come whole and not blank: an empty one is a prefix of the first text, and "0"
  // would match the first that begins with 0. LerDetalheRetorno400 skips blank slots before
  // calling.
  for (const std::string_view texto : lista)
    if (texto.starts_with(codigo)) return std::string(texto);
  return "?? Código de motivo não reconhecido!";
}

// Both instructions are written into the title and remain there. Due on the 10th with protest on
// the 15th, DiasApos gives 5 and an empty Instrucao1 becomes "06"; with protest unset or not after
// the due date it gives 0 and Instrucao1 keeps its value.
void TBancoSofisaSantander::PreparaDetalhe400(TTitulo& titulo) {
  // A title protested after its due date goes with instruction 06 when it has none; the second is none.
  if (DiasApos(titulo.Vencimento(), titulo.DataProtesto()) > 0 && Apara(titulo.Instrucao1) != "06" &&
      Apara(titulo.Instrucao2) != "06" && Apara(titulo.Instrucao1).empty())
    titulo.Instrucao1 = "06";
  titulo.Instrucao2 = "00";
}

std::span<const TColunaDetalhe400> TBancoSofisaSantander::ColunasDetalhe400DoTitulo(
    const TTitulo& titulo) const {
  // One entry in ListaDadosNFe is enough for the longer record. The explicit span gives two tables
  // of different lengths a common type; both are constants of the program, so the view returned
  // stays valid.
  return titulo.ListaDadosNFe.empty() ? std::span<const TColunaDetalhe400>(c400::kDetalhe)
                                      : kDetalheSofisaSantanderNFe;
}

// Answers here what depends on the route through Santander. Numbers such as the wallet come back
// as plain text without padding, since width and filling belong to the column tables.
std::string TBancoSofisaSantander::CampoDetalhe400(int campo, const TTitulo& titulo) {
  using sofisa::Campo;
  const TCedente& c = Cedente();
  switch (static_cast<Campo>(campo)) {
    // The last twelve digits and the digit.
    case Campo::NossoNumero: {
      // The field is thirteen characters whatever the title holds: a longer number loses its
      // leading digits (1234567890123 goes as 234567890123), a shorter one gets zeros, and a
      // missing digit becomes a blank to keep the width.
      const std::string& nn = titulo.NossoNumero();
      const std::string digito = CalcularDigitoVerificador(titulo);
      return ZerosAEsquerda(nn.size() > 12 ? nn.substr(nn.size() - 12) : nn, 12).substr(0, 12) +
             (digito.empty() ? std::string(" ") : digito.substr(0, 1));
    }
    case Campo::Carteira: return std::to_string(CarteiraSofisa(titulo));
    case Campo::Banco: return "033";
    // The branch goes just for wallet 102, code 5, with its digit attached: 1234 and 5 give 12345.
    // The other wallets send 0.
    case Campo::Agencia: return CarteiraSofisa(titulo) == 5 ? SoDigitos(c.Agencia()) + c.AgenciaDigito : "0";
    case Campo::Especie:
      return CodigoDaEspecie(kEspeciesRemessa, Apara(titulo.EspecieDoc), titulo.EspecieDoc);
    case Campo::Pessoa: return DefineTipoInscricaoSacado(titulo);
    case Campo::PagadorDocumento: return qv::text::SemMascaraDocumento(titulo.Sacado.CNPJCPF);
    default: return sofisa::Campo400(static_cast<Campo>(campo), c, titulo);
  }
}

void TBancoSofisaSantander::RegistrosAposDetalhe400(TTitulo& titulo, std::size_t anteriores,
                                                        std::vector<std::string>& registros) {
  // The sequence number continues from the records already there: with anteriores at 1 and one
  // record in registros, the message is number 3. A title without messages adds nothing, so no
  // number is skipped.
  std::string mensagem = sofisa::RegistroMensagem400(titulo, static_cast<int>(anteriores + registros.size()) + 1,
                                                      IdentificaTitulo(&titulo));
  if (!mensagem.empty()) registros.push_back(std::move(mensagem));
}

// Counts calendar days: due on the 10th and dated the 15th gives 5. No date, the due date itself
// and an earlier date all give 0, so callers need not handle a negative number.
int sofisa::DiasApos(Date vencimento, Date data) {
  return !data.IsZero() && data > vencimento ? data.Serial() - vencimento.Serial() : 0;
}

std::string sofisa::Campo400(Campo campo, const TCedente& c, const TTitulo& titulo) {
  switch (campo) {
    case Campo::Inscricao: return c.TipoInscricao == TPessoaBoleto::pJuridica ? "02" : "01";
    case Campo::CodigoTransmissao: return std::string(Apara(c.CodigoTransmissao));
    // A fixed fine in cents, a rate with four decimals.
    case Campo::Multa:
      // A fixed fine of 12.34 gives 1234 and a rate of 2 percent gives 20000. Rounding matters
      // because a binary product may fall just under the whole number, and a plain cast would then
      // lose a unit.
      return std::to_string(std::llround(titulo.PercentualMulta * (titulo.MultaValorFixo ? 100 : 10000)));
    case Campo::DiasMulta: return std::to_string(DiasApos(titulo.Vencimento(), titulo.DataMulta));
    case Campo::Movimento: return CodigoDoMovimento(kMovimentos, titulo.OcorrenciaOriginal.Tipo);
    case Campo::DiasProtesto: return std::to_string(DiasApos(titulo.Vencimento(), titulo.DataProtesto()));
    default: return {};
  }
}

std::string sofisa::RegistroMensagem400(const TTitulo& titulo, int sequencia, std::string_view id) {
  if (titulo.Mensagem.empty()) return {};
  std::string linhas;
  // Five messages of 69 columns make the 345 columns of positions 3 to 347; a sixth is left out
  // because it has no room.
  for (std::size_t i = 0; i < titulo.Mensagem.size() && i < 5; ++i) {
    // Each message is laid out in 69 columns of its own, so a short one still takes its full place
    // and the second starts at column 72 (3 + 69).
    TRegistroCNAB linha(69);
    linhas += linha.Abreviado(1, 69, titulo.Mensagem[i], "Mensagem").Linha();
  }
  TRegistroCNAB m(400, id);
  m.Constante(1, 2, "20").Texto(3, 347, linhas).Brancos(348, 394).Numero(395, 400, sequencia, "Sequência do registro");
  return m.Linha();
}

bool TBancoSofisaSantander::RetornoDoBanco400(std::string_view header) const {
  const std::int64_t banco = NumeroColuna(header, 77, 79, -1);
  return banco == 33 || banco == 637;
}

void TBancoSofisaSantander::LerHeaderRetorno400(std::string_view header, std::string_view detalhe) {
  TMotorBoleto& b = Componente();
  const std::string nome(Apara(TextoColuna(header, 47, 76)));
  const std::string agencia(Apara(Coluna(detalhe, 169, 172)));
  const std::string agenciaDigito(Coluna(detalhe, 173, 173));
  // Type 1 is a person, whose CPF fills the last eleven columns, 7 to 17; a CNPJ uses all fourteen
  // from 4.
  const bool cpf = NumeroColuna(detalhe, 2, 3) == 1;
  const std::string documento(cpf ? Coluna(detalhe, 7, 17) : Coluna(detalhe, 4, 17));
  // Runs before the beneficiary is touched, so if it throws the stored data are as they were. The
  // account goes empty because none is read here.
  ValidarDadosRetorno(agencia, {}, documento);
  TCedente& c = Cedente();
  c.Nome = nome;
  c.TipoInscricao = cpf ? TPessoaBoleto::pFisica : TPessoaBoleto::pJuridica;
  // A document that SetCNPJCPF refuses does not stop the file: the exception ends here and the
  // remaining data are still taken.
  try {
    c.SetCNPJCPF(documento);
  } catch (const EBoletoException&) {
  }
  c.SetAgencia(agencia);
  c.AgenciaDigito = agenciaDigito;
  // No account is read from this file, so the stored one is cleared to keep an old account from
  // standing beside the new branch.
  c.SetConta("");
  c.ContaDigito.clear();
  b.DataCreditoLanc = DataColuna(header, 95, 100);
  b.DataArquivo = b.DataCreditoLanc;
}

// Expects OcorrenciaOriginal.Tipo to be set already, as it does not set it and the reasons are
// chosen by it.
void TBancoSofisaSantander::LerDetalheRetorno400(std::string_view, std::string_view linha, TTitulo& t) {
  t.NossoNumeroCorrespondente = TextoColuna(linha, 95, 106);
  // Padding turns 1 into "01" to match the table. An unreadable column gives -1, which matches no
  // row, so the title keeps the kind it had.
  const std::string especie = ZerosAEsquerda(std::to_string(NumeroColuna(linha, 174, 175, -1)), 2);
  for (const auto& e : kEspeciesRetorno)
    if (especie == e.codigo) t.EspecieDoc = e.sigla;
  if (NumeroColuna(linha, 109, 110) <= 0) return;
  for (int de = 378; de <= 384; de += 2) {
    const std::string_view motivo = Coluna(linha, de, de + 1);
    // A blank slot is no reason, as "00" is not.
    if (motivo == "00" || Apara(motivo).empty()) continue;
    // The two lists grow together, even when the text is empty, so the same index gives a code and
    // its text.
    t.MotivoRejeicaoComando.emplace_back(motivo);
    t.DescricaoMotivoRejeicaoComando.push_back(MotivoRejeicao(t.OcorrenciaOriginal.Tipo, motivo));
  }
}

}  // namespace qv::boleto
