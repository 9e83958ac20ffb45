/*
 * Writes and reads the CNAB 400 files of bank 707 and builds the free field and printed nosso
 * número of its slips. The constructor installs the column tables, and the record writer asks
 * CampoDetalhe400 for the fields they mark DoBanco. NossoNumero10 is the common form of the
 * number, shared by the check digit, the free field, the printed field and the remittance. After
 * each detail, RegistrosAposDetalhe400 appends the message and NF-e records and continues the
 * file's sequence. Reading a return depends on the layout version, which decides where the nosso
 * número stands, and on the occurrence kind, which selects the reason table.
 */
#include "bankslips/bancos/BancoDaycoval.h"

#include "bankslips/ArquivoRetorno.h"
#include "bankslips/Banco.h"
#include "bankslips/Campos.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Registro.h"
#include "bankslips/Tabelas.h"
#include "bankslips/Titulo.h"
#include "bankslips/bancos/BancoItau.h"
#include "bankslips/bancos/TabelasInterBS2.h"
#include "platform/text/Texto.h"

#include <filesystem>
#include <span>
#include <utility>

namespace qv::boleto {

namespace {

using T = TTipoOcorrencia;
using qv::data::Currency;
using qv::data::Date;
using qv::text::Apara;
using qv::text::SoDigitos;

// One remittance instruction and the two characters it takes in columns 109-110 of the detail.
struct DaycovalRemessa {
  TTipoOcorrencia tipo;
  std::string_view codigo;
};
// CampoDetalhe400 searches this list for the slip's occurrence kind. A kind missing here is sent
// as "01", so a new instruction needs its row or it goes out under that code.
constexpr DaycovalRemessa kDaycovalRemessa[] = {
    {T::toRemessaBaixar, "02"},           {T::toRemessaConcederAbatimento, "04"},
    {T::toRemessaCancelarAbatimento, "05"}, {T::toRemessaAlterarVencimento, "06"},
    {T::toRemessaAlterarUsoEmpresa, "07"}, {T::toRemessaAlterarSeuNumero, "08"},
    {T::toRemessaProtestar, "09"},        {T::toRemessaNaoProtestar, "10"},
    {T::toRemessaDispensarJuros, "11"},   {T::toRemessaSustarProtesto, "18"},
};

// A return code as a number, so "05" and "5" in the file find the same row.
struct DaycovalCodigo {
  int codigo;
  TTipoOcorrencia tipo;
};
// Several codes may share a kind: 5 and 22 both give toRetornoAlteracaoSeuNumero, and 28, 40 and
// 96 to 99 all give toRetornoDebitoTarifas. The way back goes through kDaycovalOcorrencias, which
// has one code per kind, so a 97 read from a file is later reported as 28.
constexpr DaycovalCodigo kDaycovalRetorno[] = {
    {1, T::toRetornoEntradaConfirmadaNaCip},  {2, T::toRetornoRegistroConfirmado},
    {3, T::toRetornoRegistroRecusado},         {5, T::toRetornoAlteracaoSeuNumero},
    {22, T::toRetornoAlteracaoSeuNumero},      {6, T::toRetornoLiquidado},
    {8, T::toRetornoLiquidadoEmCartorio},      {9, T::toRetornoBaixaAutomatica},
    {10, T::toRetornoBaixaPorTerSidoLiquidado}, {12, T::toRetornoAbatimentoConcedido},
    {13, T::toRetornoAbatimentoCancelado},     {14, T::toRetornoVencimentoAlterado},
    {15, T::toRetornoBaixaRejeitada},          {16, T::toRetornoInstrucaoRejeitada},
    {19, T::toRetornoRecebimentoInstrucaoProtestar}, {20, T::toRetornoRecebimentoInstrucaoSustarProtesto},
    {23, T::toRetornoEncaminhadoACartorio},    {24, T::toRetornoRecebimentoInstrucaoNaoProtestar},
    {28, T::toRetornoDebitoTarifas},           {40, T::toRetornoDebitoTarifas},
    {96, T::toRetornoDebitoTarifas},           {97, T::toRetornoDebitoTarifas},
    {98, T::toRetornoDebitoTarifas},           {99, T::toRetornoDebitoTarifas},
    {43, T::toRetornoProtestado},
};

// Serves the way back, from kind to code and from code to text. It needs a row for each kind that
// kDaycovalRetorno can produce; otherwise TipoOcorrenciaToCod answers "02" for that kind.
constexpr TLinhaOcorrencia kDaycovalOcorrencias[] = {
    {1, T::toRetornoEntradaConfirmadaNaCip, "01 Entrada Confirmada na CIP"},
    {2, T::toRetornoRegistroConfirmado, "02 Entrada Confirmada"},
    {3, T::toRetornoRegistroRecusado, "03 Entrada Rejeitada"},
    {5, T::toRetornoAlteracaoSeuNumero, "05 Campo Livre Alterado"},
    {6, T::toRetornoLiquidado, "06 Liquidação Normal"},
    {8, T::toRetornoLiquidadoEmCartorio, "08 Liquidação em Cartório"},
    {9, T::toRetornoBaixaAutomatica, "09 Baixa Automática"},
    {10, T::toRetornoBaixaPorTerSidoLiquidado, "10 Baixa pôr ter sido liquidado"},
    {12, T::toRetornoAbatimentoConcedido, "12 Confirma Abatimento"},
    {13, T::toRetornoAbatimentoCancelado, "13 Abatimento Cancelado"},
    {14, T::toRetornoVencimentoAlterado, "14 Vencimento Alterado"},
    {15, T::toRetornoBaixaRejeitada, "15 Baixa Rejeitada"},
    {16, T::toRetornoInstrucaoRejeitada, "16 Instrução Rejeitada"},
    {19, T::toRetornoRecebimentoInstrucaoProtestar, "19 Confirma Recebimento de Ordem de Protesto"},
    {20, T::toRetornoRecebimentoInstrucaoSustarProtesto, "20 Confirma Recebimento de Ordem de Sustação"},
    {23, T::toRetornoEncaminhadoACartorio, "23 Título enviado para Cartório"},
    {24, T::toRetornoRecebimentoInstrucaoNaoProtestar, "24 Confirma recebimento de ordem de não protestar"},
    {28, T::toRetornoDebitoTarifas, "28 Débito de tarifas/custas – Correspondentes"},
    {43, T::toRetornoProtestado, "43 Baixado por ter sido protestado"},
};

// The same code means different things by occurrence: "05" is a slip already written off here and
// a bad due date in the two tables below. The rows therefore stay in separate tables, chosen by
// kind.
constexpr TLinhaMotivo kDaycovalMotivosBaixaRejeitada[] = {
    {"05", "05-Solicitação de baixa para título já baixado ou liquidado"},
    {"06", "06-Solicitação de baixa para título não registrado no sistema"},
    {"08", "08-Solicitação de baixa para título em float"},
};
// Codes are compared as text, so they must be written as the file carries them: "04" matches and
// "4" does not.
constexpr TLinhaMotivo kDaycovalMotivosInstrucaoRejeitada[] = {
    {"04", "04-Data de Vencimento não numérica ou inválida"},
    {"05", "05-Data de vencimento inválida ou fora do prazo mínimo"},
    {"14", "14-Registro em duplicidade"},
    {"19", "19-Data de desconto inválida ou maior que a data de vencimento"},
    {"20", "20-Campo livre informado"},
    {"21", "21-Título não registrado no sistema"},
    {"22", "22-Título baixada ou liquidado"},
    {"26", "26-Espécie de documento inválida"},
    {"27", "27-Instrução não aceita, pôr não ter sido emitida ordem de protesto ao cartório"},
    {"28", "28-Título tem instrução de cartório ativa"},
    {"29", "29-Título não tem instrução de cartório ativa"},
    {"30", "30-Existe instrução de não protestar, ativa para o título"},
    {"36", "36-Valor de permanência (mora) não numérico"},
    {"37", "37-Título Descontado Instrução não permitida para a carteira"},
    {"38", "38-Valor do abatimento não numérico ou maior que a soma do valor do título + permanência + multa"},
    {"39", "39-Título em cartório"},
    {"40", "40-Instrução recusada - cobrança vinculada / caucionada"},
    {"44", "44-Título zerado ou em brancos ou não numérico na remessa"},
    {"99", "99-Ocorrência desconhecida na remessa"},
};
// Mixes numeric and letter codes, which is why reasons are held as text and not as integers.
// Letters match in upper case as written. No code repeats, so the order of the rows does not
// affect the result.
constexpr TLinhaMotivo kDaycovalMotivosRegistroRecusado[] = {
    {"03", "03-CEP inválido – Não temos cobrador – Cobrador não Localizado"},
    {"04", "04-Sigla do Estado inválida"},
    {"05", "05-Data de Vencimento inválida ou fora do prazo mínimo"},
    {"06", "06-Código do Banco inválido"},
    {"08", "08-Nome do sacado não informado"},
    {"10", "10-Logradouro não informado"},
    {"14", "14-Registro em duplicidade"},
    {"19", "19-Data de desconto inválida ou maior que a data de vencimento"},
    {"20", "20-Valor de IOF não numérico"},
    {"21", "21-Movimento para título não cadastrado no sistema"},
    {"22", "22-Valor de desconto + abatimento maior que o valor do título"},
    {"25", "25-CNPJ ou CPF do sacado inválido (aceito com restrições)"},
    {"26", "26-Espécies de documento inválida (difere de 01...10,13 e 99)"},
    {"27", "27-Data de emissão do título inválida"},
    {"28", "28-Seu número não informado"},
    {"29", "29-CEP é igual a espaço ou zeros; ou não numérico"},
    {"30", "30-Valor do título não numérico ou inválido"},
    {"36", "36-Valor de permanência não numérico"},
    {"37", "37-Valor de permanência inconsistente, pois, dentro de um mês, será maior que o valor do título"},
    {"15", "15-37"},
    {"38", "38-Valor de desconto/abatimento não numérico ou inválido"},
    {"39", "39-Valor de abatimento não numérico"},
    {"42", "42-Título já existente em nossos registros. Nosso número não aceito"},
    {"43", "43-Título enviado em duplicidade nesse movimento"},
    {"44", "44-Título zerado ou em branco; ou não numérico na remessa"},
    {"46", "46-Título enviado fora da faixa de Nosso Número, estipulada para o cliente."},
    {"51", "51-Tipo/Número de Inscrição Sacador/Avalista Inválido"},
    {"52", "52-Sacador/Avalista não informado"},
    {"53", "53-Prazo de vencimento do título excede ao da contratação"},
    {"54", "54-Banco informado não é nosso correspondente 140-142"},
    {"55", "55-Banco correspondente informado não cobra este CEP ou não possui faixas de CEP cadastradas"},
    {"56", "56-Nosso número no correspondente não foi informado"},
    {"57", "57-Remessa contendo duas instruções incompatíveis – não protestar e dias de protesto ou prazo para protesto inválido."},
    {"58", "58-Entradas Rejeitadas – Reprovado no Represamento para Análise"},
    {"60", "60-CNPJ/CPF do sacado inválido – título recusado"},
    {"87", "87-Excede Prazo máximo entre emissão e vencimento"},
    {"99", "99-Título não acatado pelo banco – entrar em contato Gerente da conta"},
    {"AA", "AA-Serviço de Cobrança inválido"},
    {"AB", "AB-Nossa Carteira inválida"},
    {"AE", "AE-Título não possui abatimento"},
    {"AG", "AG-Movimento não permitido – Título à vista ou contra apresentação"},
    {"AI", "AI-Nossa Cobrança inválida"},
    {"AJ", "AJ-Modalidade com bancos correspondentes inválida"},
    {"AK", "AK-Título pertence a outro cliente"},
    {"AL", "AL-Sacado impedido de entrar nesta cobrança"},
    {"AU", "AU-Data de ocorrência inválida"},
    {"AV", "AV-Valor de tarifa de cobrança inválida"},
    {"AX", "AX-Título em pagamento parcial"},
    {"AY", "AY-Título deve estar em aberto e vencido para acatar protesto"},
    {"BC", "BC-Análise gerencial-sacado inválido p/operação crédito"},
    {"BD", "BD-Análise gerencial-sacado inadimplente"},
    {"BE", "BE-Análise gerencial-sacado difere do exigido"},
    {"BF", "BF-Análise gerencial-vencto excede vencto da operação de crédito"},
    {"BG", "BG-Análise gerencial-sacado com baixa liquidez"},
    {"BH", "BH-Análise gerencial-sacado excede concentração"},
    {"CB", "CB-Título possui protesto efetivado/a efetivar hoje"},
    {"CC", "CC-Valor de iof incompatível com a espécie documento"},
    {"CD", "CD-Efetivação de protesto sem agenda válida"},
    {"CE", "CE-Título não aceito - pessoa física"},
    {"CF", "CF-Excede prazo máximo da entrada ao vencimento"},
    {"CG", "CG-Título não aceito – por análise gerencial"},
    {"CH", "CH-Título em espera – em análise pelo banco"},
    {"CJ", "CJ-Análise gerencial-vencto do título abaixo przcurto"},
    {"CK", "CK-Análise gerencial-vencto do título abaixo przlongo"},
    {"CS", "CS-Título rejeitado pela checagem de duplicatas"},
    {"CT", "CT-Título já baixado"},
    {"DA", "DA-Análise gerencial – Entrada de Título Descontado com limite cancelado"},
    {"DB", "DB-Análise gerencial – Entrada de Título Descontado com limite vencido"},
    {"DC", "DC-Análise gerencial - cedente com limite cancelado"},
    {"DD", "DD-Análise gerencial – cedente é sacado e teve seu limite cancelado"},
    {"DE", "DE-Análise gerencial - apontamento no Serasa"},
    {"DG", "DG-Endereço sacador/avalista não informado"},
    {"DH", "DH-CEP do sacador/avalista não informado"},
    {"DI", "DI-Cidade do sacador/avalista não informado"},
    {"DJ", "DJ-Estado do sacador/avalista inválido ou n informado"},
    {"DM", "DM-Cliente sem Código de Flash cadastrado no cobrador"},
    {"DN", "DN-Título Descontado com Prazo ZERO – Recusado"},
    {"DO", "DO-Título em Prejuízo"},
    {"DP", "DP-Data de Referência menor que a Data de Emissão do Título"},
    {"DT", "DT-Nosso Número do Correspondente não deve ser informado"},
    {"EB", "EB-HSBC não aceita endereço de sacado com mais de 38 caracteres"},
};

// Ties one occurrence kind to its reasons. The span merely views one of the static arrays above.
struct DaycovalGrupo {
  TTipoOcorrencia tipo;
  std::span<const TLinhaMotivo> motivos;
};
// The kinds whose reasons have a text. For a kind outside this list CodMotivoRejeicaoToDescricao
// returns an empty description, whatever the code.
constexpr DaycovalGrupo kDaycovalGrupos[] = {
    {T::toRetornoBaixaRejeitada, kDaycovalMotivosBaixaRejeitada},
    {T::toRetornoInstrucaoRejeitada, kDaycovalMotivosInstrucaoRejeitada},
    {T::toRetornoRegistroRecusado, kDaycovalMotivosRegistroRecusado},
};

// Columns 27-46 carry the cedente code, which LerHeaderRetorno400 reads from the same columns of
// the return. The blanks run up to 394 and leave 395-400 for the sequence.
constexpr TColunaHeader400 kHeader400Daycoval[] = {
    {27, 46, TDadoHeader400::CodigoCedente},
    {95, 100, TDadoHeader400::Hoje},
    {101, 394, TDadoHeader400::Brancos},
};

using R = TCampoRetorno400;

// The detail of the return; the nosso número, where the bank's settings put it, is read by the bank.
constexpr TColunaRetorno400 kRetorno400Daycoval[] = {
    {38, 62, R::SeuNumero},          {117, 126, R::NumeroDocumento},  {109, 110, R::Ocorrencia},
    {111, 116, R::DataOcorrencia},   {147, 152, R::Vencimento},       {153, 165, R::ValorDocumento},
    {215, 227, R::ValorIOF},         {228, 240, R::ValorAbatimento},  {241, 253, R::ValorDesconto},
    {267, 279, R::ValorMoraJuros},   {254, 266, R::ValorRecebido},    {296, 301, R::DataCredito},
    {83, 85, R::Carteira},           {176, 188, R::ValorDespesaCobranca}, {166, 168, R::LiquidacaoBanco},
    {169, 172, R::LiquidacaoAgencia},
};


// The fields of the detail record only Daycoval's layout says.
enum class CampoDaycoval { NossoNumero, NossoNumeroVersao4, Versao, Movimento, Documento, Especie, Pagador, CEP };
// Gives the column rows the int they store; CampoDetalhe400 casts it back to the enumerator.
constexpr int operator+(CampoDaycoval c) { return static_cast<int>(c); }

using D = TDadoDetalhe400;
using F = TFormaDetalhe400;

// The detail record of Daycoval's CNAB 400 remittance.
constexpr TColunaDetalhe400 kDetalheDaycoval[] = {
    {1, 1, D::Constante, F::Texto, "1"},
    {2, 3, D::TipoInscricaoCedente, F::Zeros},
    {4, 17, D::CNPJCPFCedente, F::Zeros},
    {18, 37, D::CodigoCedente},
    {38, 62, D::SeuNumero},
    {63, 70, D::DoBanco, F::Texto, {}, +CampoDaycoval::NossoNumero},
    {71, 83, D::DoBanco, F::Texto, {}, +CampoDaycoval::NossoNumeroVersao4},
    {84, 107, D::Brancos},
    {108, 108, D::DoBanco, F::Texto, {}, +CampoDaycoval::Versao},
    {109, 110, D::DoBanco, F::Texto, {}, +CampoDaycoval::Movimento},
    {111, 120, D::DoBanco, F::Texto, {}, +CampoDaycoval::Documento},
    {121, 126, D::Vencimento},
    {127, 139, D::ValorDocumento},
    {140, 142, D::Constante, F::Texto, "707"},
    {143, 147, D::Constante, F::Texto, "00000"},
    {148, 149, D::DoBanco, F::Texto, {}, +CampoDaycoval::Especie},
    {150, 150, D::Constante, F::Texto, "N"},
    {151, 156, D::DataDocumento},
    {157, 160, D::Constante, F::Texto, "0000"},
    {161, 173, D::Zeros},
    {174, 179, D::DataDescontoTitulo},
    {180, 192, D::ValorDesconto},
    {193, 218, D::Zeros},
    {219, 220, D::DoBanco, F::Texto, {}, +CampoDaycoval::Pagador},
    {221, 234, D::SacadoCNPJCPF, F::Zeros},
    {235, 264, D::SacadoNome},
    {265, 274, D::Brancos},
    {275, 314, D::SacadoEndereco},
    {315, 326, D::SacadoBairro},
    {327, 334, D::DoBanco, F::Texto, {}, +CampoDaycoval::CEP},
    {335, 349, D::SacadoCidade},
    {350, 351, D::SacadoUF},
    {352, 381, D::AvalistaNome},
    {382, 391, D::Brancos},
    {392, 393, D::Constante, F::Texto, "00"},
    {394, 394, D::Constante, F::Texto, "0"},
    {395, 400, D::Sequencia},
};

}  // namespace

// Makes the header table, private to this translation unit, available outside it. The span points
// at the static array and copies nothing, and it can be set up at compile time, so it does not
// depend on initialization order.
const std::span<const TColunaHeader400> daycoval::kColunasHeader400 = kHeader400Daycoval;

// The sizes are relied on further down: ten digits by NossoNumero10, and a three-character wallet
// by the fixed slash position in MontarCampoNossoNumero. The free field adds agency and wallet
// without padding, so it too needs them at full width. The movement in columns 109-110 comes from
// kDaycovalRemessa through CampoDetalhe400, not from MovimentosRemessa.
TBancoDaycoval::TBancoDaycoval(TBancoBoleto& owner) : TBancoClass(owner) {
  ColunasDetalhe400 = kDetalheDaycoval;
  ColunasHeader400 = kHeader400Daycoval;
  ColunasRetorno400 = kRetorno400Daycoval;
  EspacoAposNomeArquivoRetorno = true;
  MovimentosRemessa = interbs2::kMovimentosRemessa;
  LayoutsRecusados.remessa240 = true;
  Numero = 707;
  Digito = 2;
  Nome = "Banco Daycoval";
  TamanhoMaximoNossoNum = 10;
  TamanhoAgencia = 4;
  TamanhoConta = 7;
  TamanhoCarteira = 3;
  TamanhoNumeroDocumento = 10;
}

std::string TBancoDaycoval::GetLocalPagamento() const { return "Pagável em toda rede bancária"; }

std::string TBancoDaycoval::NossoNumero10(const TTitulo& titulo) const {
  // The result has exactly ten characters: "123" becomes "0000000123", and a longer number keeps
  // its first ten. The substr(2, 8) calls in CampoDetalhe400 rely on that length.
  return ZerosAEsquerda(titulo.NossoNumero(), 10).substr(0, 10);
}

std::string TBancoDaycoval::DefineComposicaoNossoNumero(const TTitulo& titulo) const {
  // For the wallets that itau::CarteiraSemAgencia names, the agency stays out of the check digit.
  // For the others, agency "0001", wallet "121" and number 123 give "00011210000000123".
  if (itau::CarteiraSemAgencia(titulo.Carteira())) return titulo.Carteira() + NossoNumero10(titulo);
  return Cedente().Agencia() + titulo.Carteira() + NossoNumero10(titulo);
}

std::string TBancoDaycoval::CalcularDigitoVerificador(const TTitulo& titulo) {
  // The digit depends on the agency as well as on wallet and number, so it must be recalculated
  // when the cedente's agency changes.
  return itau::DigitoModulo10(Modulo(), DefineComposicaoNossoNumero(titulo));
}

std::string TBancoDaycoval::DefineCampoLivreCodigoBarras(const TTitulo& titulo) {
  const TCedente& c = Cedente();
  // The free field of a Brazilian bank slip has 25 positions. Agency 4, wallet 3, number 10 and
  // digit 1 make 18, so Operacao has to supply the other 7; nothing here pads or cuts it.
  return c.Agencia() + titulo.Carteira() + c.Operacao + NossoNumero10(titulo) + CalcularDigitoVerificador(titulo);
}

std::string TBancoDaycoval::MontarCampoNossoNumero(const TTitulo& titulo) {
  // Wallet "121" and number 123 start as the 13 characters "1210000000123". The slash makes it
  // "121/0000000123", now 14 long, and the hyphen then goes at the end, ready for the digit.
  std::string s = titulo.Carteira() + NossoNumero10(titulo);
  // The slash must go in before the hyphen, because position 14 counts it. The size checks keep
  // insert from throwing when the wallet is shorter than three characters; the hyphen is then left
  // out.
  if (s.size() >= 3) s.insert(3, "/");
  if (s.size() >= 14) s.insert(14, "-");
  return s + CalcularDigitoVerificador(titulo);
}

int TBancoDaycoval::DefinePosicaoNossoNumeroRetorno() const {
  // Only versions 3 and 4 place the whole number; any other reads where version 3 does.
  if (!Componente().LerNossoNumeroCompleto) return 63;
  // With the eight-digit length this means columns 84-91 for version 4 and 86-93 for version 3;
  // version 6 reads ten, 86-95.
  return LayoutVersaoArquivo == 4 ? 84 : 86;
}

// Position and length describe one field, so a new layout version has to be considered in both
// methods. Any version but 6 takes eight digits, matching what CampoDetalhe400 writes in 63-70.
int TBancoDaycoval::DefineTamanhoNossoNumeroRetorno() const { return LayoutVersaoArquivo == 6 ? 10 : 8; }

void TBancoDaycoval::DefineRejeicaoComplementoRetorno(std::string_view linha, TTitulo& titulo) {
  // Four reasons of two characters, at columns 378, 380, 382 and 384.
  for (int de = 378; de <= 384; de += 2) {
    const std::string motivo(Apara(Coluna(linha, de, de + 1)));
    // Blank and "00" pairs are filler. They are skipped one by one, not taken as the end, so a
    // reason after a gap is still read.
    if (motivo.empty() || motivo == "00") continue;
    // The two lists are parallel. A description is pushed even when it is empty, which keeps each
    // code and its text at the same index.
    titulo.MotivoRejeicaoComando.push_back(motivo);
    titulo.DescricaoMotivoRejeicaoComando.push_back(CodMotivoRejeicaoToDescricao(titulo.OcorrenciaOriginal.Tipo, motivo));
  }
}

TTipoOcorrencia TBancoDaycoval::CodOcorrenciaToTipo(int codigo) const {
  for (const auto& l : kDaycovalRetorno)
    if (l.codigo == codigo) return l.tipo;
  // An unlisted code, for example 7, is kept as a generic occurrence instead of being rejected.
  return T::toRetornoOutrasOcorrencias;
}

std::string TBancoDaycoval::TipoOcorrenciaToCod(TTipoOcorrencia tipo) const {
  // A search by kind finds the one row of that kind, so codes that kDaycovalRetorno merges come
  // back as the listed one: 22 returns as "05".
  const TLinhaOcorrencia* l = OcorrenciaDoTipo(tipo, {kDaycovalOcorrencias});
  return l ? ZerosAEsquerda(std::to_string(l->codigo), 2) : "02";
}

std::string TBancoDaycoval::TipoOcorrenciaToDescricao(TTipoOcorrencia tipo) const {
  // Goes from kind to code and then to text, so the fallback of TipoOcorrenciaToCod applies here
  // too: a kind without a row is worded as code 02.
  const int codigo = static_cast<int>(NumeroDoTexto(TipoOcorrenciaToCod(tipo)).value_or(0));
  const TLinhaOcorrencia* l = OcorrenciaDoCodigo(codigo, {kDaycovalOcorrencias});
  return l ? std::string(l->texto) : std::string();
}

std::string TBancoDaycoval::CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, std::string_view codigo) const {
  for (const auto& g : kDaycovalGrupos) {
    // At most one group matches, and once it does the search ends inside it. A code that is
    // missing there does not borrow the meaning it has for another kind.
    if (g.tipo != tipo) continue;
    for (const auto& m : g.motivos)
      if (m.codigo == codigo) return std::string(m.texto);
    // An unlisted code stays visible in the text: "77" for a refused registration reads "77-Motivo
    // desconhecido".
    return std::string(codigo) + "-Motivo desconhecido";
  }
  return {};
}

std::string TBancoDaycoval::CampoDetalhe400(int campo, const TTitulo& titulo) {
  const TSacado& s = titulo.Sacado;
  // The remittance follows the batch layout version, while the return methods look at
  // LayoutVersaoArquivo; setting one does not set the other.
  const int versao = LayoutVersaoLote;
  switch (static_cast<CampoDaycoval>(campo)) {
    // Columns 63-70 hold eight digits, so the first two of the ten are dropped: "0012345678" goes
    // out as "12345678".
    case CampoDaycoval::NossoNumero: return NossoNumero10(titulo).substr(2, 8);
    // Five zeros and the same eight digits fill the thirteen columns 71-83. In the other versions
    // the field is empty.
    case CampoDaycoval::NossoNumeroVersao4: return versao == 4 ? "00000" + NossoNumero10(titulo).substr(2, 8) : "";
    // Any version other than 3 or 4 is declared as "6", including one left unset.
    case CampoDaycoval::Versao: return versao == 3 ? "3" : versao == 4 ? "4" : "6";
    case CampoDaycoval::Movimento:
      for (const auto& l : kDaycovalRemessa)
        if (l.tipo == titulo.OcorrenciaOriginal.Tipo) return std::string(l.codigo);
      // A kind without a row in kDaycovalRemessa is written with this code.
      return "01";
    // Columns 111-120 take the document number, or the seu número when there is none.
    case CampoDaycoval::Documento: return titulo.NumeroDocumento.empty() ? titulo.SeuNumero : titulo.NumeroDocumento;
    case CampoDaycoval::Especie: {
      std::string especie = titulo.EspecieDoc;
      // The comparison ignores case, so "dm" also becomes "01". A species outside these four goes
      // through as stored, which lets a slip carry a two-digit code directly.
      for (const auto& [sigla, codigo] : {std::pair{"DM", "01"}, {"RC", "05"}, {"DS", "12"}, {"OU", "99"}})
        if (qv::text::IguaisSemCaixa(sigla, titulo.EspecieDoc)) especie = codigo;
      return especie;
    }
    case CampoDaycoval::Pagador:
      // Any kind of person other than the two named, including one not informed, falls into "03".
      return s.Pessoa == TPessoaBoleto::pFisica ? "01" : s.Pessoa == TPessoaBoleto::pJuridica ? "02" : "03";
    case CampoDaycoval::CEP: {
      // Keeps at most eight digits and completes a short code on the right, as the five-digit form
      // requires: "01310" becomes "01310000". Zeros on the left would name another region.
      std::string cep = SoDigitos(s.CEP).substr(0, 8);
      cep.resize(8, '0');
      return cep;
    }
  }
  return {};
}

std::string TBancoDaycoval::MontaInstrucoesCNAB400(const TTitulo& titulo, int nrRegistro) {
  // An empty string means that there is no record to write. RegistrosAposDetalhe400 tests for it,
  // so such a slip uses up no sequence number.
  if (titulo.Mensagem.empty()) return {};
  TRegistroCNAB r(400, IdentificaTitulo(&titulo));
  r.Constante(1, 2, "20");
  for (std::size_t i = 0; i < 4; ++i) {
    // Four blocks of 69 columns, starting at 3, 72, 141 and 210. The last ends at 278, right
    // before the blanks that begin at 279.
    const int de = 3 + static_cast<int>(i) * 69;
    // Missing messages still fill their block with empty text, so the record keeps its length.
    // Messages after the fourth are not written.
    r.Abreviado(de, de + 68, i < titulo.Mensagem.size() ? titulo.Mensagem[i] : std::string(), "Mensagem");
  }
  r.Brancos(279, 394).Numero(395, 400, nrRegistro, "Sequência do registro");
  return r.Linha();
}

// The caller passes the sequence number of the last record already written, and each record here
// takes the next one. A slip without notes yields an empty list.
std::vector<std::string> daycoval::RegistrosNFe(const TTitulo& titulo, int sequencia) {
  std::vector<std::string> registros;
  const auto& notas = titulo.ListaDadosNFe;
  // One record holds up to three notes, so four notes make two records, the second with one block
  // filled and two blank.
  for (std::size_t i = 0; i < notas.size(); i += 3) {
    TRegistroCNAB r(400, titulo.NumeroDocumento);
    r.Constante(1, 1, "4");
    for (std::size_t k = 0; k < 3; ++k) {
      // Blocks of 80 columns start at 2, 82 and 162 and end at 241. Within each come the number in
      // 15 columns, the value in 13, the date in 8 and the key in 44.
      const int de = 2 + static_cast<int>(k) * 80;
      // Checked before notas is indexed, because the last record may have fewer than three notes.
      if (i + k >= notas.size()) {
        r.Brancos(de, de + 79);
        continue;
      }
      const TDadosNFeBoleto& n = notas[i + k];
      // A key of another length is zero-filled or cut to its 44 columns.
      r.Texto(de, de + 14, n.NumNFe)
          .Valor(de + 15, de + 27, n.ValorNFe, "ValorNFe")
          .Data(de + 28, de + 35, n.EmissaoNFe, "ddmmyyyy")
          .Zeros(de + 36, de + 79, n.ChaveNFe);
    }
    // The increment comes before the number is used: called with 3, the first record is numbered
    // 4.
    r.Brancos(242, 394).Numero(395, 400, ++sequencia, "Sequência do registro");
    registros.push_back(r.Linha());
  }
  return registros;
}

// The message record and the NF-e records follow the detail.
void TBancoDaycoval::RegistrosAposDetalhe400(TTitulo& titulo, std::size_t anteriores,
                                                 std::vector<std::string>& registros) {
  // The file's sequence is the count of records before this slip plus those already in registros.
  // With a header before and the detail in the list, 1 + 1 + 1 numbers the message 3.
  const std::string mensagem = MontaInstrucoesCNAB400(titulo, static_cast<int>(anteriores + registros.size()) + 1);
  if (!mensagem.empty()) registros.push_back(mensagem);
  // The count is taken again after the message may have been added: the first NF-e is 4 if there
  // was a message and 3 if not. The whole list is built before the loop starts, so the pushes
  // inside it do not disturb the numbering.
  for (auto& nfe : daycoval::RegistrosNFe(titulo, static_cast<int>(anteriores + registros.size())))
    registros.push_back(std::move(nfe));
}

std::string TBancoDaycoval::CalcularNomeArquivoRemessa() const {
  const TMotorBoleto& b = Componente();
  const std::filesystem::path dir(b.DirArqRemessa);
  // An explicit name wins and is used even if that file exists; the numbering below applies to
  // generated names.
  if (!b.NomeArqRemessa.empty()) return (dir / b.NomeArqRemessa).string();
  const std::string prefixo = b.PrefixArqRemessa.empty() ? "2HQ" : b.PrefixArqRemessa;
  const std::string dia = Date::Hoje().Formata("ddmm");
  // Tries 1, 2, 3 and so on until a name is free. On 5 March with the default prefix that is
  // "2HQ05031.txt", then "2HQ05032.txt". Nothing is created here, so two calls before the file is
  // written return the same name.
  for (int n = 1;; ++n) {
    const std::filesystem::path p = dir / (prefixo + dia + std::to_string(n) + ".txt");
    // With an error_code, exists reports failure by returning false instead of throwing. A folder
    // that cannot be queried therefore ends the loop with the current name, and the problem is
    // left to the moment of writing.
    std::error_code erro;
    if (!std::filesystem::exists(p, erro)) return p.string();
  }
}

void TBancoDaycoval::LerHeaderRetorno400(std::string_view header, std::string_view detalhe) {
  TMotorBoleto& b = Componente();
  const std::string codigo(Apara(TextoColuna(header, 27, 46)));
  const std::string nome(Apara(TextoColuna(header, 47, 76)));
  // The header lacks the registration, so it comes from the first detail. Type 1 is a CPF, whose
  // 11 digits stand at the right of the 14 columns: reading starts at 7 instead of 4 to leave out
  // the three filling zeros.
  const bool cpf = NumeroColuna(detalhe, 2, 3) == 1;
  const std::string documento(cpf ? Coluna(detalhe, 7, 17) : Coluna(detalhe, 4, 17));
  TCedente& c = Cedente();
  // Both codes are padded to 20 before comparing, so "123" equals the same code with leading
  // zeros. The check comes before any assignment, so a file of another company leaves the cedente
  // and the file data as they were.
  if (!b.LeCedenteRetorno && ZerosAEsquerda(codigo, 20) != ZerosAEsquerda(c.CodigoCedente, 20))
    throw EBoletoException("Código da Empresa do arquivo inválido.");
  b.NumeroArquivo = static_cast<int>(NumeroColuna(header, 109, 113));
  b.DataArquivo = DataColuna(header, 95, 100);
  // Set from the file in both modes, even when the rest of the cedente's data is kept.
  c.TipoInscricao = cpf ? TPessoaBoleto::pFisica : TPessoaBoleto::pJuridica;
  // In this mode the file defines the cedente, which is why the code was not compared above.
  if (b.LeCedenteRetorno) {
    c.SetCNPJCPF(documento);
    c.CodigoCedente = codigo;
    c.Nome = nome;
  }
}

void TBancoDaycoval::LerDetalheRetorno400(std::string_view, std::string_view linha, TTitulo& t) {
  // Position and length follow the layout version, so the version must be known before the first
  // detail is read.
  t.SetNossoNumero(DefineNossoNumeroRetorno(linha));
  t.NossoNumeroCorrespondente = TextoColuna(linha, 95, 107);
  // Columns count from 1, so column 108 is index 107. Indexing a string_view has no bounds check,
  // hence the test for an empty column first; a short line is handled as a blank.
  switch (Coluna(linha, 108, 108).empty() ? ' ' : linha[107]) {
    case '1': t.CaracTitulo = TCaracTitulo::tcSimples; break;
    case '2': t.CaracTitulo = TCaracTitulo::tcVinculada; break;
    case '3': t.CaracTitulo = TCaracTitulo::tcCaucionada; break;
    case '4': t.CaracTitulo = TCaracTitulo::tcDescontada; break;
    case '5': t.CaracTitulo = TCaracTitulo::tcDiretaEspecial; break;
    // A blank or unlisted character leaves the slip's current value in place.
    default: break;
  }
  // Drops any payment form left in the slip, since this layout's detail supplies none.
  t.Liquidacao.FormaPagto.clear();
  // Needs OcorrenciaOriginal.Tipo already filled from columns 109-110, because the kind selects
  // the reason table.
  DefineRejeicaoComplementoRetorno(linha, t);
}

}  // namespace qv::boleto
