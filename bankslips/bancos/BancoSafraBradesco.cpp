#include "bankslips/bancos/BancoSafraBradesco.h"

#include "bankslips/RegrasConta.h"

#include "bankslips/Banco.h"
#include "bankslips/CalcDigito.h"
#include "bankslips/Campos.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Registro.h"
#include "bankslips/Tabelas.h"
#include "bankslips/Titulo.h"
#include "bankslips/bancos/BancoBradesco.h"
#include "platform/text/Texto.h"

#include <cmath>
#include <span>

namespace qv::boleto {

namespace {

using T = TTipoOcorrencia;
using qv::data::Date;
using qv::text::Apara;
using qv::text::SoDigitos;

constexpr auto kOcorrenciasSafraBradesco = OcorrenciasComuns240(
    {2, 3, 12, 13, 14},
    {
        {6, T::toRetornoLiquidado, "06-Liquidação Normal"},
        {7, T::toRetornoLiquidadoParcialmente, "07-Liquidação Parcial"},
        {9, T::toRetornoBaixaAutomatica, "09-Baixado Automaticamente"},
        {10, T::toRetornoBaixadoInstAgencia, "10-Baixado Conforme Instruções"},
        {11, T::toRetornoTituloEmSer, "11-Títulos em Ser (Para Arquivo Mensal)"},
        {15, T::toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
        {16, T::toRetornoBaixadoFrancoPagamento, "16-Baixado por Entrega Franco de Pagamento"},
        {19, T::toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação de Instrução de Protesto"},
        {20, T::toRetornoRecebimentoInstrucaoSustarProtesto, "20-Confirmação de Instrução de Sustação de Protesto"},
        {23, T::toRetornoEncaminhadoACartorio, "23-Título Enviado a Cartório"},
        {40, T::toRetornoBaixaPorProtesto, "40-Baixa de Título Protestado"},
        {41, T::toRetornoLiquidadoAposBaixaOuNaoRegistro, "41-Liquidação de Título Baixado"},
        {42, T::toRetornoRetiradoDeCartorio, "42-Título Retirado do Cartório"},
        {43, T::toRetornoDespesasProtesto, "43-Despesa de Cartório"},
    });

constexpr TLinhaMovimento kMovimentosSafraBradesco[] = {
    {2, T::toRemessaBaixar},
    {4, T::toRemessaConcederAbatimento},
    {5, T::toRemessaCancelarAbatimento},
    {6, T::toRemessaAlterarVencimento},
    {9, T::toRemessaProtestar},
    {11, T::toRemessaDispensarJuros},
    {8, T::toRemessaAlterarSeuNumero},
    {7, T::toRemessaAlterarUsoEmpresa},
    {10, T::toRemessaNaoProtestar},
    // Written but not read back: a code 16 or 31 reads as a registration.
    {16, T::toRemessaCobrarJurosMora},
    {31, T::toRemessaAlterarValorTitulo},
};

// The reasons the bank words; the others read as the fallback.
constexpr TLinhaMotivo kMotivosSafraBradesco[] = {
    {"001", "001-Moeda Inválida"},
    {"002", "002-Moeda Inválida Para Carteira"},
    {"011", "011-Nosso Número Fora da Faixa"},
    {"013", "013-CEP Fora de Faixa da Cidade"},
    {"016", "016-CEP Não Consta na Tabela Safra"},
    {"057", "057-Cliente Bloqueado (Quando Operação de Desconto e Cliente Sem Número de Borderô Disponível)"},
    {"099", "099-Inclusão de Terceira Moeda Inválida"},
    {"115", "115-Espécie Doc Inválido Para Modal/Ramo de Atividade (Reservador Cto)"},
};

constexpr TLinhaEspecie kEspeciesSafraBradesco[] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"}, {"DS", "09"}};

std::string AnoDocumentoSafraBradesco(const TTitulo& titulo) {
  return ZerosAEsquerda(std::to_string(titulo.DataDocumento.Ano() % 100), 2);
}

// `texto` filled with "0" on the right to `largura`, or its first characters.
std::string ZerosADireita(std::string texto, std::size_t largura) {
  texto.resize(largura, '0');
  return texto;
}

constexpr TOcorrenciasRetorno kRetornoSafraBradesco{
    .c240 = {.tabelas = {kOcorrenciasSafraBradesco}},
    .c400 = {.tabelas = {kOcorrenciasSafraBradesco}}};

// The fields of the detail record only Safra's layout through Bradesco says.
enum class CampoSafraBradesco { Pessoa, DiasProtesto, Carteira, Movimento, Agencia, Especie, CEP, NumeroRemessa };
constexpr int operator+(CampoSafraBradesco c) { return static_cast<int>(c); }

using D = TDadoDetalhe400;
using F = TFormaDetalhe400;

// The detail record of Safra's CNAB 400 remittance through Bradesco.
constexpr TColunaDetalhe400 kDetalheSafraBradesco[] = {
    {1, 1, D::Constante, F::Texto, "1"},
    {2, 3, D::DoBanco, F::Texto, {}, +CampoSafraBradesco::Pessoa},
    {4, 17, D::CNPJCPFCedente, F::Zeros},
    {18, 31, D::CodigoCedente, F::Zeros},
    {32, 62, D::Brancos},
    {63, 71, D::NossoNumero, F::Zeros},
    {72, 101, D::Brancos},
    {102, 104, D::Constante, F::Texto, "000"},
    {105, 105, D::Brancos},
    {106, 107, D::DoBanco, F::Numero, "DiasDeProtesto", +CampoSafraBradesco::DiasProtesto},
    {108, 108, D::DoBanco, F::Texto, {}, +CampoSafraBradesco::Carteira},
    {109, 110, D::DoBanco, F::Texto, {}, +CampoSafraBradesco::Movimento},
    {111, 120, D::SeuNumero},
    {121, 126, D::Vencimento},
    {127, 139, D::ValorDocumento},
    {140, 142, D::Constante, F::Texto, "237"},
    {143, 147, D::DoBanco, F::Texto, {}, +CampoSafraBradesco::Agencia},
    {148, 149, D::DoBanco, F::Texto, {}, +CampoSafraBradesco::Especie},
    {150, 150, D::Aceite},
    {151, 156, D::DataDocumento},
    {157, 158, D::Instrucao1, F::Zeros},
    {159, 160, D::Instrucao2, F::Zeros},
    {161, 173, D::ValorMoraJuros},
    {174, 179, D::DataDescontoTitulo},
    {180, 192, D::ValorDesconto},
    {193, 205, D::Zeros},
    {206, 211, D::DataMulta},
    {212, 215, D::PercentualMulta},
    // The bank gives these columns no use of their own; the rebate's first digits would tell it nothing.
    {216, 218, D::Zeros},
    {219, 220, D::DoBanco, F::Texto, {}, +CampoSafraBradesco::Pessoa},
    {221, 234, D::SacadoCNPJCPF, F::Zeros},
    {235, 274, D::SacadoNome},
    {275, 314, D::SacadoLogradouroNumero},
    {315, 324, D::SacadoBairro},
    {325, 326, D::Brancos},
    {327, 334, D::DoBanco, F::Texto, {}, +CampoSafraBradesco::CEP},
    {335, 349, D::SacadoCidade},
    {350, 351, D::SacadoUF},
    {352, 381, D::AvalistaNome},
    {382, 388, D::Brancos},
    {389, 391, D::Constante, F::Texto, "422"},
    {392, 394, D::DoBanco, F::Numero, "NumeroRemessa", +CampoSafraBradesco::NumeroRemessa},
    {395, 400, D::Sequencia},
};

}  // namespace

TBancoSafraBradesco::TBancoSafraBradesco(TBancoBoleto& owner) : TBancoRegraBradesco(owner) {
  ColunasRetorno400 = bradesco::ColunasRetorno400();
  EspacoAposNomeArquivoRetorno = true;
  OcorrenciasRetorno = &kRetornoSafraBradesco;
  ColunasDetalhe400 = kDetalheSafraBradesco;
  LayoutsRecusados.remessa240 = true;
  Digito = 2;
  Nome = "Banco Safra";
  Numero = 237;
  NumeroCorrespondente = 422;
  TamanhoMaximoNossoNum = 9;
  TamanhoAgencia = 4;
  TamanhoConta = 7;
  TamanhoCarteira = 2;
  ModuloMultiplicadorFinal = 7;
}

std::string TBancoSafraBradesco::DefineComposicaoNossoNumero(const TTitulo& titulo) const {
  return titulo.Carteira() + AnoDocumentoSafraBradesco(titulo) + titulo.NossoNumero();
}

std::string TBancoSafraBradesco::DefineCampoLivreCodigoBarras(const TTitulo& titulo) {
  return bradesco::CampoLivre(Cedente().Agencia(), Cedente().Conta(), titulo.Carteira(),
                              AnoDocumentoSafraBradesco(titulo) + titulo.NossoNumero(), TamanhoAgencia);
}

std::string TBancoSafraBradesco::MontarCampoNossoNumero(const TTitulo& titulo) {
  return titulo.Carteira() + "/" + AnoDocumentoSafraBradesco(titulo) + " " + titulo.NossoNumero() + "-" +
         CalcularDigitoVerificador(titulo);
}

void TBancoSafraBradesco::GerarRegistroHeader400(int NumeroRemessa, std::vector<std::string>& ARemessa) {
  TotalRemessa400 = {};
  QtdTitulosRemessa400 = 0;
  FNumeroRemessa = NumeroRemessa;
  const TCedente& c = Cedente();
  const Date data = Componente().DataArquivo.IsZero() ? Date::Hoje() : Componente().DataArquivo;
  TRegistroCNAB r(400);
  r.Constante(1, 19, "01REMESSA01COBRANCA")
      .Brancos(20, 26)
      .Zeros(27, 40, c.CodigoCedente)
      .Brancos(41, 46)
      .Abreviado(47, 76, c.Nome, "Nome do beneficiário")
      .Constante(77, 79, "422")
      .Constante(80, 90, "BANCO SAFRA")
      .Brancos(91, 94)
      .Data(95, 100, data, "ddmmyy")
      .Brancos(101, 391)
      .Numero(392, 394, NumeroRemessa3(), "NumeroRemessa")
      .Constante(395, 400, "000001");
  ARemessa.push_back(r.Linha());
}

std::string TBancoSafraBradesco::CampoDetalhe400(int campo, const TTitulo& titulo) {
  switch (static_cast<CampoSafraBradesco>(campo)) {
    case CampoSafraBradesco::Pessoa:
      return titulo.Sacado.Pessoa == TPessoaBoleto::pFisica     ? "01"
             : titulo.Sacado.Pessoa == TPessoaBoleto::pJuridica ? "02"
                                                               : "03";
    case CampoSafraBradesco::DiasProtesto: {
      const Date protesto = titulo.DataProtesto();
      if (qv::text::Maiusculas(Apara(titulo.Instrucao2)) == "10" && !protesto.IsZero() && protesto > titulo.Vencimento())
        return std::to_string(protesto.Serial() - titulo.Vencimento().Serial());
      return "0";
    }
    case CampoSafraBradesco::Carteira:
      return bradesco::CaracteristicaSimplesOuVinculada(titulo, IdentificaTitulo(&titulo), "Banco Safra");
    case CampoSafraBradesco::Movimento:
      return CodigoDoMovimento(kMovimentosSafraBradesco, titulo.OcorrenciaOriginal.Tipo);
    case CampoSafraBradesco::Agencia: return ZerosADireita(Cedente().Agencia() + Cedente().AgenciaDigito, 5);
    case CampoSafraBradesco::Especie:
      return CodigoDaEspecie(kEspeciesSafraBradesco, qv::text::Maiusculas(Apara(titulo.EspecieDoc)), titulo.EspecieDoc);
    case CampoSafraBradesco::CEP: return ZerosADireita(SoDigitos(titulo.Sacado.CEP), 8);
    case CampoSafraBradesco::NumeroRemessa: return std::to_string(NumeroRemessa3());
  }
  return {};
}

void TBancoSafraBradesco::RegistrosAposDetalhe400(TTitulo& titulo, std::size_t, std::vector<std::string>&) {
  // The trailer's count and total: the detail is appended once this returns.
  TotalRemessa400 += titulo.ValorDocumento();
  ++QtdTitulosRemessa400;
}

void TBancoSafraBradesco::GerarRegistroTrailler400(std::vector<std::string>& ARemessa) {
  TRegistroCNAB r(400);
  r.Constante(1, 1, "9")
      .Brancos(2, 368)
      .Numero(369, 376, QtdTitulosRemessa400, "Quantidade de títulos")
      .Valor(377, 391, TotalRemessa400, "Valor total da remessa")
      .Numero(392, 394, NumeroRemessa3(), "NumeroRemessa")
      .Numero(395, 400, static_cast<std::int64_t>(ARemessa.size()) + 1, "Sequência do registro");
  ARemessa.push_back(r.Linha());
}

bool TBancoSafraBradesco::RetornoDoBanco400(std::string_view header) const {
  return NumeroColuna(header, 77, 79, -1) == NumeroCorrespondente;
}

void TBancoSafraBradesco::LerHeaderRetorno400(std::string_view header, std::string_view primeiro) {
  TMotorBoleto& b = Componente();
  const std::string empresa(Apara(Coluna(header, 27, 40)));
  const std::string nome(Apara(TextoColuna(header, 47, 76)));
  const std::string agencia(Apara(Coluna(header, 27, 26 + TamanhoAgencia)));
  const std::string conta(Apara(Coluna(header, 32, 31 + TamanhoConta)));
  const std::string contaDigito(Apara(Coluna(header, 40, 40)));
  b.NumeroArquivo = static_cast<int>(NumeroColuna(header, 392, 394));
  b.DataArquivo = DataColuna(header, 95, 100);
  const bool fisica = NumeroColuna(primeiro, 2, 3) == 1;
  const std::string documento(fisica ? Coluna(primeiro, 7, 17) : Coluna(primeiro, 4, 17));
  ValidarDadosRetorno(agencia, conta);
  TCedente& c = Cedente();
  if (!b.LeCedenteRetorno && ZerosAEsquerda(c.CodigoCedente, 14) != empresa)
    throw EBoletoException("Código da Empresa do arquivo inválido.");
  c.TipoInscricao = fisica ? TPessoaBoleto::pFisica : TPessoaBoleto::pJuridica;
  if (b.LeCedenteRetorno) {
    c.SetCNPJCPF(documento);
    c.CodigoCedente = empresa;
    c.Nome = nome;
    c.SetAgencia(agencia);
    c.SetConta(conta);
    c.ContaDigito = contaDigito;
  }
}

void TBancoSafraBradesco::LerDetalheRetorno400(std::string_view, std::string_view linha, TTitulo& t) {
  bradesco::LerMotivoRetorno400(*this, t, linha, 105, 107);
}

std::string TBancoSafraBradesco::CodMotivoRejeicaoToDescricao(TTipoOcorrencia, int codigo) const {
  const std::string chave = ZerosAEsquerda(std::to_string(codigo), 3);
  for (const auto& m : kMotivosSafraBradesco)
    if (m.codigo == chave) return std::string(m.texto);
  return chave + " - Outros Motivos";
}

TTipoOcorrencia TBancoSafraBradesco::CodOcorrenciaToTipoRemessa(int codigo) const {
  return TipoDoMovimento(std::span(kMovimentosSafraBradesco).first(9), codigo);
}

const TRegrasConta& TBancoSafraBradesco::RegrasConta(bool) const { return RegrasContaSimplesOuVinculada(); }

}  // namespace qv::boleto
