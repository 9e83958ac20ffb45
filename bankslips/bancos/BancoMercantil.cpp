#include "bankslips/bancos/BancoMercantil.h"

#include "bankslips/Banco.h"
#include "bankslips/Campos.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/REVuRirovu.h"
#include "bankslips/Registro.h"
#include "bankslips/Tabelas.h"
#include "bankslips/Titulo.h"
#include "platform/text/Texto.h"

#include <cmath>

namespace qv::boleto {

namespace {

using T = TZIRoTipoOcorrencia;
using qv::data::Date;
using qv::text::Apara;
using qv::text::SoDigitos;

// Zeros after the text up to `largura`, a longer text cut to its first characters.
std::string ZerosADireita(std::string_view texto, int largura) {
  std::string r(texto.substr(0, static_cast<std::size_t>(largura)));
  r.resize(static_cast<std::size_t>(largura), '0');
  return r;
}

constexpr TLinhaRemessa kMovimentos[] = {
    {T::toRemessaBaixar, "02", ""},
    {T::toRemessaConcederAbatimento, "04", ""},
    {T::toRemessaCancelarAbatimento, "05", ""},
    {T::toRemessaAlterarVencimento, "06", ""},
    {T::toRemessaProtestar, "09", ""},
    {T::toRemessaCancelarInstrucaoProtestoBaixa, "18", ""},
    {T::toRemessaCancelarInstrucaoProtesto, "19", ""},
    {T::toRemessaAlterarNumeroControle, "08", ""},
    {T::toRemessaOutrasOcorrencias, "31", ""},
};

constexpr TLinhaMovimento kCodigosRemessa[] = {
    {2, T::toRemessaBaixar},
    {4, T::toRemessaConcederAbatimento},
    {5, T::toRemessaCancelarAbatimento},
    {6, T::toRemessaAlterarVencimento},
    {7, T::toRemessaAlterarUsoEmpresa},
    {9, T::toRemessaProtestar},
    {10, T::toRemessaNaoProtestar},
    {18, T::toRemessaCancelarInstrucaoProtestoBaixa},
    {19, T::toRemessaCancelarInstrucaoProtesto},
    {31, T::toRemessaOutrasOcorrencias},
    {34, T::toRemessaBaixaporPagtoDiretoCedente},
    {90, T::toRemessaOutrasAlteracoes},
};

constexpr TLinhaOcorrencia kOcorrencias[] = {
    {2, T::toRetornoRegistroConfirmado, "Entrada confirmada"},
    {3, T::toRetornoRegistroRecusado, "Entrada rejeitada"},
    {4, T::toRetornoBaixaTransferenciaParaDesconto, "Transferência de contrato"},
    {6, T::toRetornoLiquidado, "Liquidado"},
    {9, T::toRetornoBaixaAutomatica, "Baixa Automática"},
    {10, T::toRetornoBaixadoViaArquivo, "Baixa pedido do cedente"},
    {12, T::toRetornoAbatimentoConcedido, "Abatimento/Desconto concedido"},
    {13, T::toRetornoAbatimentoCancelado, "Abatimento/Desconto cancelado"},
    {14, T::toRetornoVencimentoAlterado, "Alteração de vencimento"},
    {15, T::toRetornoLiquidadoEmCartorio, "Liquidado em cartório"},
    {16, T::toRetornoChequePendenteCompensacao, "Liquidado com cheque a compensar"},
    {19, T::toRetornoProtestado, "Alteração de instrução protesto"},
    {22, T::toRetornoAlteracaoSeuNumero, "Alteração de seu número"},
    {23, T::toRetornoDebitoEmConta, "Liquidado por débito em conta"},
    {24, T::toRetornoLiquidadoPorConta, "Liquidado pelo Banco Correspondente"},
    {31, T::toRetornoBaixadoFrancoPagamento, "Baixa franco de pagamento"},
    {55, T::toRetornoAlteracaoInstrucao, "Instrução codificada"},
    {56, T::toRetornoSustacaoSolicitada, "Sustar protesto e manter em carteira"},
    {65, T::toRetornoSegundaViaInstrumentoProtesto, "Emissão de Segunda via de aviso"},
    {83, T::toRetornoTarifaInstrucao, "Cobrança automática de tarifas"},
    {85, T::toRetornoBaixaPorProtesto, "Baixa de título protestado"},
};

constexpr TColunaHeader400 kHeader400Mercantil[] = {
    {27, 30, TDadoHeader400::Agencia},
    {31, 45, TDadoHeader400::CNPJCPF, TFormaColuna::Zeros},
    {46, 46, TDadoHeader400::Brancos},
    {95, 100, TDadoHeader400::DataArquivo},
    {101, 381, TDadoHeader400::Brancos},
    {382, 389, TDadoHeader400::Constante, TFormaColuna::Texto, "01600   "},
    {390, 394, TDadoHeader400::NumeroRemessa},
};

}  // namespace

TZIRoBancoMercantil::TZIRoBancoMercantil(TZIRoBanco& owner) : TZIRoBancoClass(owner) {
  ColunasHeader400 = kHeader400Mercantil;
  MovimentosRemessa = kCodigosRemessa;
  LayoutsRecusados.remessa240 = true;
  Digito = 1;
  Nome = "Banco Mercantil";
  Numero = 389;
  TamanhoMaximoNossoNum = 6;
  TamanhoCarteira = 2;
}

std::string TZIRoBancoMercantil::Modalidade() const {
  const std::string& m = Cedente().Modalidade;
  return Apara(m).size() == 2 ? m : "22";
}

std::string TZIRoBancoMercantil::CalcularDigitoVerificador(const TZIRoTitulo& titulo) {
  TZIRoCalcDigito& m = Modulo();
  m.CalculoPadrao();
  m.Documento = Cedente().Agencia() + Modalidade() + titulo.Carteira() + ZerosADireita(titulo.NossoNumero(), 6);
  m.Calcular();
  return std::to_string(m.DigitoFinal);
}

std::string TZIRoBancoMercantil::MontarNossoNumeroCompleto(const TZIRoTitulo& titulo) {
  return ZerosADireita(Cedente().Agencia(), 4) + Modalidade() + titulo.Carteira() +
         ZerosADireita(titulo.NossoNumero(), 6) + CalcularDigitoVerificador(titulo);
}

std::string TZIRoBancoMercantil::MontarCodigoBarras(const TZIRoTitulo& titulo) {
  const std::string campoLivre = MontarNossoNumeroCompleto(titulo) + ZerosADireita(Cedente().CodigoCedente, 9) +
                                 (titulo.ValorDesconto.Raw() > 0 ? "0" : "2");
  return qv::boleto::MontarCodigoBarras(Numero, titulo.Vencimento(), titulo.ValorDocumento(), campoLivre,
                                        IdentificaTitulo(&titulo));
}

std::string TZIRoBancoMercantil::MontarCampoNossoNumero(const TZIRoTitulo& titulo) {
  return MontarNossoNumeroCompleto(titulo).substr(4);
}

std::string TZIRoBancoMercantil::MontarCampoCodigoCedente(const TZIRoTitulo&) {
  const TZIRoCedente& c = Cedente();
  return c.Agencia() + "-" + c.AgenciaDigito + "/" + c.CodigoCedente;
}

void TZIRoBancoMercantil::GerarRegistroTransacao400(TZIRoTitulo& titulo, std::vector<std::string>& aRemessa) {
  const TZIRoCedente& c = Cedente();
  const TZIRoSacado& s = titulo.Sacado;
  std::string movimento = "01";
  for (const auto& m : kMovimentos)
    if (m.tipo == titulo.OcorrenciaOriginal.Tipo) movimento = m.c400;
  const std::string inscricao = s.Pessoa == TZIRoPessoa::pFisica     ? "01"
                                : s.Pessoa == TZIRoPessoa::pJuridica ? "02"
                                                                     : "99";
  TRegistroCNAB r(400, IdentificaTitulo(&titulo));
  r.Constante(1, 1, "1")
      .Constante(2, 4, titulo.PercentualMulta > 0 ? "092" : "000")
      .Numero(5, 17, std::llround(titulo.PercentualMulta * 100), "PercentualMulta")
      .Data(18, 23, titulo.Vencimento().AddDias(1), "ddmmyy")
      .Brancos(24, 28)
      .Zeros(29, 37, c.CodigoCedente)
      .Zeros(38, 62, titulo.SeuNumero)
      .Texto(63, 77, MontarNossoNumeroCompleto(titulo))
      .Brancos(78, 82)
      .Zeros(83, 97, SoDigitos(c.CNPJCPF()))
      .Valor(98, 107, titulo.ValorDocumento(), "ValorDocumento")
      .Constante(108, 108, "1")
      .Texto(109, 110, movimento)
      .Texto(111, 120, titulo.NumeroDocumento)
      .Data(121, 126, titulo.Vencimento(), "ddmmyy")
      .Valor(127, 139, titulo.ValorDocumento(), "ValorDocumento")
      .Constante(140, 142, "389")
      .Constante(143, 147, "00000")
      .Constante(148, 149, "01")
      .Constante(150, 150, titulo.Aceite == TZIRoAceiteTitulo::atSim ? "S" : "N")
      .Data(151, 156, titulo.DataDocumento, "ddmmyy")
      .Texto(157, 158, ZerosADireita(titulo.Instrucao1, 2))
      .Texto(159, 160, ZerosADireita(titulo.Instrucao2, 2))
      .Numero(161, 173, std::llround(titulo.ValorMoraJuros * 100), "ValorMoraJuros")
      .Data(174, 179, titulo.DataDesconto, "ddmmyy")
      .Valor(180, 192, titulo.ValorDesconto, "ValorDesconto")
      .ZerosFixos(193, 218)
      .Texto(219, 220, inscricao)
      .Zeros(221, 234, SoDigitos(s.CNPJCPF))
      .Texto(235, 274, s.NomeSacado)
      .Texto(275, 314, s.Logradouro + s.Numero)
      .Texto(315, 326, s.Bairro)
      .Texto(327, 334, ZerosADireita(s.CEP, 8))
      .Texto(335, 349, s.Cidade)
      .Texto(350, 351, s.UF)
      .Texto(352, 381, s.SacadoAvalista.NomeAvalista)
      .Brancos(382, 393)
      .Constante(394, 394, "1")
      .Numero(395, 400, static_cast<std::int64_t>(aRemessa.size()) + 1, "Sequência do registro");
  aRemessa.push_back(qv::text::Maiusculas(r.Linha()));
}

TZIRoTipoOcorrencia TZIRoBancoMercantil::CodOcorrenciaToTipo(int codigo) const {
  return TipoDoCodigo(codigo, {kOcorrencias}, T::toTipoOcorrenciaNenhum);
}

std::string TZIRoBancoMercantil::TipoOcorrenciaToCod(TZIRoTipoOcorrencia tipo) const {
  return CodigoDoTipo(tipo, {kOcorrencias}, "");
}

std::string TZIRoBancoMercantil::TipoOcorrenciaToDescricao(TZIRoTipoOcorrencia tipo) const {
  const int codigo = static_cast<int>(NumeroDoTexto(TipoOcorrenciaToCod(tipo)).value_or(0));
  const TLinhaOcorrencia* l = OcorrenciaDoCodigo(codigo, {kOcorrencias});
  return ZerosAEsquerda(std::to_string(codigo), 2) + "-" + (l ? std::string(l->texto) : std::string());
}

}  // namespace qv::boleto
