#include "bankslips/bancos/BancoSafraBradesco.h"

#include "bankslips/Banco.h"
#include "bankslips/CalcDigito.h"
#include "bankslips/Campos.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/REVuRirovu.h"
#include "bankslips/Registro.h"
#include "bankslips/Tabelas.h"
#include "bankslips/Titulo.h"
#include "bankslips/bancos/BancoBradesco.h"
#include "platform/text/Texto.h"

#include <cmath>
#include <span>

namespace qv::boleto {

namespace {

using T = TZIRoTipoOcorrencia;
using qv::data::Date;
using qv::text::Apara;
using qv::text::SoDigitos;

constexpr TLinhaOcorrencia kOcorrenciasSafraBradesco[] = {
    {2, T::toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {3, T::toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {6, T::toRetornoLiquidado, "06-Liquidacao Normal"},
    {7, T::toRetornoLiquidadoParcialmente, "07-Liquidacao Parcial"},
    {9, T::toRetornoBaixaAutomatica, "09-Baixado Automaticamente"},
    {10, T::toRetornoBaixadoInstAgencia, "10-Baixado Conforme Instrucoes"},
    {11, T::toRetornoTituloEmSer, "11-Titulos em Ser (Para Arquivo Mensal)"},
    {12, T::toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
    {13, T::toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {14, T::toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
    {15, T::toRetornoLiquidadoEmCartorio, "15-Liquidacao em Cartorio"},
    {16, T::toRetornoBaixadoFrancoPagamento, "16-Baixado por Entrega Franco de Pagamento"},
    {19, T::toRetornoRecebimentoInstrucaoProtestar, "19-Confirmacao de Instrucao de Protesto"},
    {20, T::toRetornoRecebimentoInstrucaoSustarProtesto, "20-Confirmacao de Instrucao de Sustacao de Protesto"},
    {23, T::toRetornoEncaminhadoACartorio, "23-Titulo Enviado a Cartorio"},
    {40, T::toRetornoBaixaPorProtesto, "40-Baixa de Titulo Protestado"},
    {41, T::toRetornoLiquidadoAposBaixaOuNaoRegistro, "41-Liquidacao de Titulo Baixado"},
    {42, T::toRetornoRetiradoDeCartorio, "42-Titulo Retirado do Cartorio"},
    {43, T::toRetornoDespesasProtesto, "43-Despesa de Cartorio"},
};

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
    {"001", "001-Moeda Invalida"},
    {"002", "002-Moeda Invalida Para Carteira"},
    {"011", "011-Nosso Numero Fora da Faixa"},
    {"013", "013-CEP Fora de Faixa da Cidade"},
    {"016", "016-CEP Nao Consta na Tabela Safra"},
    {"057", "057-Cliente Bloqueado (Quando Operacao de Desconto e Cliente Sem Numero de Bordero Disponivel)"},
    {"099", "099-Inclusao de Terceira Moeda Invalida"},
    {"115", "115-Especie Doc Invalido Para Modal/Ramo de Atividade (Reservador Cto)"},
};

constexpr TLinhaEspecie kEspeciesSafraBradesco[] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"}, {"DS", "09"}};

std::string AnoDocumentoSafraBradesco(const TZIRoTitulo& titulo) {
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

}  // namespace

TZIRoBancoSafraBradesco::TZIRoBancoSafraBradesco(TZIRoBanco& owner) : TZIRoBancoRegraBradesco(owner) {
  OcorrenciasRetorno = &kRetornoSafraBradesco;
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

std::string TZIRoBancoSafraBradesco::DefineComposicaoNossoNumero(const TZIRoTitulo& titulo) const {
  return titulo.Carteira() + AnoDocumentoSafraBradesco(titulo) + titulo.NossoNumero();
}

std::string TZIRoBancoSafraBradesco::DefineCampoLivreCodigoBarras(const TZIRoTitulo& titulo) {
  return bradesco::CampoLivre(Cedente().Agencia(), Cedente().Conta(), titulo.Carteira(),
                              AnoDocumentoSafraBradesco(titulo) + titulo.NossoNumero(), TamanhoAgencia);
}

std::string TZIRoBancoSafraBradesco::MontarCampoNossoNumero(const TZIRoTitulo& titulo) {
  return titulo.Carteira() + "/" + AnoDocumentoSafraBradesco(titulo) + " " + titulo.NossoNumero() + "-" +
         CalcularDigitoVerificador(titulo);
}

void TZIRoBancoSafraBradesco::GerarRegistroHeader400(int NumeroRemessa, std::vector<std::string>& ARemessa) {
  TotalRemessa400 = {};
  QtdTitulosRemessa400 = 0;
  FNumeroRemessa = NumeroRemessa;
  const TZIRoCedente& c = Cedente();
  const Date data = Componente().DataArquivo.IsZero() ? Date::Hoje() : Componente().DataArquivo;
  TRegistroCNAB r(400);
  r.Constante(1, 19, "01REMESSA01COBRANCA")
      .Brancos(20, 26)
      .Zeros(27, 40, c.CodigoCedente)
      .Brancos(41, 46)
      .Texto(47, 76, c.Nome)
      .Constante(77, 79, "422")
      .Constante(80, 90, "BANCO SAFRA")
      .Brancos(91, 94)
      .Data(95, 100, data, "ddmmyy")
      .Brancos(101, 391)
      .Numero(392, 394, NumeroRemessa3(), "NumeroRemessa")
      .Constante(395, 400, "000001");
  ARemessa.push_back(qv::text::Maiusculas(r.Linha()));
}

void TZIRoBancoSafraBradesco::GerarRegistroTransacao400(TZIRoTitulo& titulo, std::vector<std::string>& aRemessa) {
  const TZIRoCedente& c = Cedente();
  const TZIRoSacado& s = titulo.Sacado;
  const std::string id = IdentificaTitulo(&titulo);
  const std::string tipoCarteira = bradesco::CaracteristicaSimplesOuVinculada(titulo, id, "Banco Safra");
  const std::string sigla = qv::text::Maiusculas(Apara(titulo.EspecieDoc));
  const std::string especie = CodigoDaEspecie(kEspeciesSafraBradesco, sigla, titulo.EspecieDoc);
  std::string_view pessoa = "03";
  if (s.Pessoa == TZIRoPessoa::pFisica) pessoa = "01";
  if (s.Pessoa == TZIRoPessoa::pJuridica) pessoa = "02";
  const Date protesto = titulo.DataProtesto();
  std::int64_t diasProtesto = 0;
  if (qv::text::Maiusculas(Apara(titulo.Instrucao2)) == "10" && !protesto.IsZero() && protesto > titulo.Vencimento())
    diasProtesto = protesto.Serial() - titulo.Vencimento().Serial();

  TRegistroCNAB r(400, id);
  r.Constante(1, 1, "1")
      .Texto(2, 3, pessoa)
      .Zeros(4, 17, SoDigitos(c.CNPJCPF()))
      .Zeros(18, 31, c.CodigoCedente)
      .Brancos(32, 62)
      .Zeros(63, 71, titulo.NossoNumero())
      .Brancos(72, 101)
      .Constante(102, 104, "000")
      .Brancos(105, 105)
      .Numero(106, 107, diasProtesto, "DiasDeProtesto")
      .Constante(108, 108, tipoCarteira)
      .Texto(109, 110, CodigoDoMovimento(kMovimentosSafraBradesco, titulo.OcorrenciaOriginal.Tipo))
      .Texto(111, 120, titulo.SeuNumero)
      .Data(121, 126, titulo.Vencimento(), "ddmmyy")
      .Valor(127, 139, titulo.ValorDocumento(), "ValorDocumento")
      .Constante(140, 142, "237")
      .Texto(143, 147, ZerosADireita(c.Agencia() + c.AgenciaDigito, 5))
      .Texto(148, 149, especie)
      .Texto(150, 150, titulo.Aceite == TZIRoAceiteTitulo::atSim ? "A" : "N")
      .Data(151, 156, titulo.DataDocumento, "ddmmyy")
      .Zeros(157, 158, Apara(titulo.Instrucao1))
      .Zeros(159, 160, Apara(titulo.Instrucao2))
      .Numero(161, 173, std::llround(titulo.ValorMoraJuros * 100), "ValorMoraJuros")
      .Data(174, 179, titulo.DataDesconto, "ddmmyy")
      .Valor(180, 192, titulo.ValorDesconto, "ValorDesconto")
      .ZerosFixos(193, 205)
      .Data(206, 211, titulo.DataMulta, "ddmmyy")
      .Numero(212, 215, std::llround(titulo.PercentualMulta * 100), "PercentualMulta")
      // The bank gives these columns no use of their own; the rebate's first digits would tell it nothing.
      .ZerosFixos(216, 218)
      .Texto(219, 220, pessoa)
      .Zeros(221, 234, SoDigitos(s.CNPJCPF))
      .Texto(235, 274, s.NomeSacado)
      .Texto(275, 314, s.Logradouro + " " + s.Numero)
      .Texto(315, 324, s.Bairro)
      .Brancos(325, 326)
      .Texto(327, 334, ZerosADireita(SoDigitos(s.CEP), 8))
      .Texto(335, 349, s.Cidade)
      .Texto(350, 351, s.UF)
      .Texto(352, 381, s.SacadoAvalista.NomeAvalista)
      .Brancos(382, 388)
      .Constante(389, 391, "422")
      .Numero(392, 394, NumeroRemessa3(), "NumeroRemessa")
      .Numero(395, 400, static_cast<std::int64_t>(aRemessa.size()) + 1, "Sequência do registro");
  aRemessa.push_back(qv::text::Maiusculas(r.Linha()));
  TotalRemessa400 += titulo.ValorDocumento();
  ++QtdTitulosRemessa400;
}

void TZIRoBancoSafraBradesco::GerarRegistroTrailler400(std::vector<std::string>& ARemessa) {
  TRegistroCNAB r(400);
  r.Constante(1, 1, "9")
      .Brancos(2, 368)
      .Numero(369, 376, QtdTitulosRemessa400, "Quantidade de títulos")
      .Valor(377, 391, TotalRemessa400, "Valor total da remessa")
      .Numero(392, 394, NumeroRemessa3(), "NumeroRemessa")
      .Numero(395, 400, static_cast<std::int64_t>(ARemessa.size()) + 1, "Sequência do registro");
  ARemessa.push_back(qv::text::Maiusculas(r.Linha()));
}

void TZIRoBancoSafraBradesco::LerRetorno400(const std::vector<std::string>& ARetorno) {
  TREVuRirovu& b = Componente();
  if (ARetorno.empty() || NumeroColuna(ARetorno[0], 77, 79, -1) != NumeroCorrespondente)
    throw EZIRoBoletoException(b.NomeArqRetorno + " não é um arquivo de retorno do " + Nome);
  const std::string_view header = ARetorno[0];
  const std::string_view primeiro = ARetorno.size() > 1 ? std::string_view(ARetorno[1]) : std::string_view();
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
  TZIRoCedente& c = Cedente();
  if (!b.LeCedenteRetorno && ZerosAEsquerda(c.CodigoCedente, 14) != empresa)
    throw EZIRoBoletoException("Código da Empresa do arquivo inválido.");
  c.TipoInscricao = fisica ? TZIRoPessoa::pFisica : TZIRoPessoa::pJuridica;
  if (b.LeCedenteRetorno) {
    c.SetCNPJCPF(documento);
    c.CodigoCedente = empresa;
    c.Nome = nome;
    c.SetAgencia(agencia);
    c.SetConta(conta);
    c.ContaDigito = contaDigito;
  }
  bradesco::LerTitulosRetorno400(*this, b, ARetorno, 105, 107);
}

std::string TZIRoBancoSafraBradesco::CodMotivoRejeicaoToDescricao(TZIRoTipoOcorrencia, int codigo) const {
  const std::string chave = ZerosAEsquerda(std::to_string(codigo), 3);
  for (const auto& m : kMotivosSafraBradesco)
    if (m.codigo == chave) return std::string(m.texto);
  return chave + " - Outros Motivos";
}

TZIRoTipoOcorrencia TZIRoBancoSafraBradesco::CodOcorrenciaToTipoRemessa(int codigo) const {
  return TipoDoMovimento(std::span(kMovimentosSafraBradesco).first(9), codigo);
}

}  // namespace qv::boleto
