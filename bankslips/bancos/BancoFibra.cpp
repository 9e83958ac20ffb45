#include "bankslips/bancos/BancoFibra.h"

#include "bankslips/ArquivoRetorno.h"
#include "bankslips/Banco.h"
#include "bankslips/Campos.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/REVuRirovu.h"
#include "bankslips/Registro.h"
#include "bankslips/Tabelas.h"
#include "bankslips/Titulo.h"
#include "bankslips/bancos/BancoDaycoval.h"
#include "bankslips/bancos/BancoItau.h"
#include "platform/text/Texto.h"

#include <cmath>

namespace qv::boleto {

namespace {

using T = TZIRoTipoOcorrencia;
using qv::data::Date;
using qv::text::Apara;
using qv::text::SoDigitos;

constexpr TLinhaMovimento kFibraRetorno[] = {
    {2, T::toRetornoRegistroConfirmado},
    {3, T::toRetornoRegistroRecusado},
    {4, T::toRetornoAlteracaoDadosNovaEntrada},
    {5, T::toRetornoAlteracaoDadosBaixa},
    {6, T::toRetornoLiquidado},
    {7, T::toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {8, T::toRetornoLiquidadoEmCartorio},
    {9, T::toRetornoBaixaSimples},
    {10, T::toRetornoBaixadoViaArquivo},
    {12, T::toRetornoAbatimentoConcedido},
    {13, T::toRetornoAbatimentoCancelado},
    {14, T::toRetornoVencimentoAlterado},
    {15, T::toRetornoBaixaRejeitada},
    {16, T::toRetornoInstrucaoRejeitada},
    {17, T::toRetornoAlteracaoDadosRejeitados},
    {19, T::toRetornoRecebimentoInstrucaoProtestar},
    {20, T::toRetornoRecebimentoInstrucaoSustarProtesto},
    {21, T::toRetornoConfInstrucaoNaoProtestar},
    {23, T::toRetornoEncaminhadoACartorio},
    {32, T::toRetornoBaixaPorProtesto},
    {35, T::toRetornoAlegacaoDoSacado},
    {36, T::toRetornoCustasEdital},
    {37, T::toRetornoCustasSustacaoJudicial},
    {38, T::toRetornoSustadoJudicial},
    {65, T::toRetornoChequePendenteCompensacao},
    {69, T::toRetornoChequeDevolvido},
    {71, T::toRetornoEstornoProtesto},
    {72, T::toRetornoBaixaAutomatica},
    {74, T::toRetornoConfirmacaoCancelamentoBaixaAutomatica},
    {75, T::toRetornoLiquidadoParcialmente},
    {90, T::toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente},
    {95, T::toRetornoAlteracaoUsoCedente},
    {96, T::toRetornoTarifaExtratoPosicao},
    {97, T::toRetornoCustasSustacao},
    {98, T::toRetornoTarifaInstrucao},
    {99, T::toRetornoCustasProtesto},
};

struct FibraTexto {
  int codigo;
  std::string_view texto;
};
constexpr FibraTexto kFibraDescricoes[] = {
    {2, "02-Entrada Confirmada"},
    {3, "03-Entrada Rejeitada"},
    {5, "05-Campo Livre Alterado"},
    {6, "06-Liquidação Normal"},
    {8, "08-Liquidação em Cartório"},
    {9, "09-Baixa Automática"},
    {10, "10-Baixa por ter sido liquidado"},
    {12, "12-Abatimento Concedido"},
    {13, "13-Abatimento Cancelado"},
    {14, "14-Vencimento Alterado"},
    {15, "15-Baixa Rejeitada"},
    {16, "16-Instrução Rejeitada"},
    {19, "19-Confirma instrução de protesto"},
    {20, "20-Confirma instruão de sustação de protesto"},
    {22, "22-Confirma recebimento de ordem de não protestar"},
    {23, "23-Protesto enviado a cartório"},
    {24, "24-Confirma recebimento de ordem de não protestar"},
    {28, "28-Débito de Tarifas/Custas – Correspondentes"},
    {40, "40-Tarifa de Entrada (debitada na Liquidação)"},
    {43, "43-Baixado por ter sido protestado"},
    {96, "96-Tarifa Sobre Instruções - Mês Anterior"},
    {97, "97-Tarifa de Baixas - Mês Anterior"},
    {98, "98-Tarifa de Entradas - Mês Anterior"},
    {99, "99-Custas de protesto - Mês Anterior"},
};

constexpr TLinhaMovimento kFibraRemessa[] = {
    {2, T::toRemessaBaixar},
    {4, T::toRemessaConcederAbatimento},
    {6, T::toRemessaAlterarVencimento},
    {9, T::toRemessaProtestar},
    {18, T::toRemessaCancelarInstrucaoProtestoBaixa},
};

struct FibraEspecie {
  std::string_view sigla;
  std::string_view codigo;
};
constexpr FibraEspecie kFibraEspecies[] = {{"DM", "01"}, {"NP", "02"}, {"CQ", "03"}, {"LC", "04"}, {"REC", "05"},
                                           {"AS", "08"}, {"DS", "12"}, {"CC", "31"}, {"OUT", "99"}};

}  // namespace

std::string fibra::BlocoNFe(const TZIRoDadosNFe* nota) {
  if (!nota) return std::string(15, ' ') + std::string(65, '0');
  TRegistroCNAB r(80, nota->NumNFe);
  // A key of another length is zero-filled or cut to its 44 columns.
  r.Texto(1, 15, nota->NumNFe)
      .Valor(16, 28, nota->ValorNFe, "ValorNFe")
      .Data(29, 36, nota->EmissaoNFe, "ddmmyyyy")
      .Zeros(37, 80, nota->ChaveNFe);
  return r.Linha();
}

std::vector<std::string> fibra::RegistrosNFe(const TZIRoTitulo& titulo, std::string_view id, std::int64_t sequencia) {
  std::vector<std::string> registros;
  const auto& notas = titulo.ListaDadosNFe;
  for (std::size_t i = 0; i < notas.size(); i += 3) {
    TRegistroCNAB n(400, id);
    n.Constante(1, 1, "4");
    for (std::size_t k = 0; k < 3; ++k) {
      const int de = 2 + static_cast<int>(k) * 80;
      n.Texto(de, de + 79, BlocoNFe(i + k < notas.size() ? &notas[i + k] : nullptr));
    }
    n.Brancos(242, 394).Numero(395, 400, ++sequencia, "Sequência do registro");
    registros.push_back(n.Linha());
  }
  return registros;
}

TZIRoBancoFibra::TZIRoBancoFibra(TZIRoBanco& owner) : TZIRoBancoClass(owner) {
  ColunasHeader400 = daycoval::kColunasHeader400;
  MovimentosRemessa = kFibraRemessa;
  LayoutsRecusados.remessa240 = true;
  MensagemLayoutRecusado = "Não implementado CNAB240";
  Digito = 0;
  Nome = "FIBRA";
  Numero = 224;
  TamanhoMaximoNossoNum = 10;
  TamanhoAgencia = 4;
  TamanhoConta = 9;
  TamanhoCarteira = 3;
  LayoutVersaoArquivo = 22;
  LayoutVersaoLote = 0;
  OrientacoesBanco.push_back("TÍTULO CEDIDO AO BANCO FIBRA SA A SER PAGO APENAS POR ESTE BOLETO.");
}

std::string TZIRoBancoFibra::GetLocalPagamento() const { return "Pagavel em toda rede bancaria"; }

std::string TZIRoBancoFibra::ConverterDigitoModuloFinal() const {
  return ZIRoBanco().BancoClass().Modulo().ModuloFinal == 1 ? "P" : TZIRoBancoClass::ConverterDigitoModuloFinal();
}

std::string TZIRoBancoFibra::DefineCarteiraBoleto(const TZIRoTitulo& titulo) {
  if (titulo.Carteira() == "D") return "110";
  // The title holds a numeric wallet zero-filled to three digits: wallet 6 is "006" there.
  if (NumeroDoTexto(titulo.Carteira()) == 6u) return "121";
  return titulo.Carteira();
}

std::string TZIRoBancoFibra::DefineCarteiraRemessa(const TZIRoTitulo& titulo) {
  switch (NumeroDoTexto(titulo.Carteira()).value_or(0)) {
    case 110: return "D";
    case 121: return "6";
    default: return titulo.Carteira();
  }
}

std::string TZIRoBancoFibra::CalcularDigitoVerificador(const TZIRoTitulo& titulo) {
  return itau::DigitoModulo10(Modulo(), ZerosAEsquerda(Cedente().Agencia(), 4) +
                                            ZerosAEsquerda(DefineCarteiraBoleto(titulo), 3) +
                                            ZerosAEsquerda(titulo.NossoNumero(), 10));
}

std::string TZIRoBancoFibra::DefineCampoLivreCodigoBarras(const TZIRoTitulo& titulo) {
  return ZerosAEsquerda(Cedente().Agencia(), 4) + ZerosAEsquerda(DefineCarteiraBoleto(titulo), 3) +
         ZerosAEsquerda(Cedente().Operacao, 7) + ZerosAEsquerda(titulo.NossoNumero(), 10) +
         CalcularDigitoVerificador(titulo);
}

std::string TZIRoBancoFibra::MontarCampoNossoNumero(const TZIRoTitulo& titulo) {
  return DefineCarteiraBoleto(titulo) + "/" + titulo.NossoNumero() + "-" + CalcularDigitoVerificador(titulo);
}

std::string TZIRoBancoFibra::MontarCampoCodigoCedente(const TZIRoTitulo&) {
  return ZerosAEsquerda(Cedente().Agencia(), 4) + "/" + ZerosAEsquerda(Cedente().Conta(), 9);
}

std::string TZIRoBancoFibra::DefineEspecieDoc(const TZIRoTitulo& titulo) const {
  for (const auto& e : kFibraEspecies)
    if (qv::text::IguaisSemCaixa(e.sigla, titulo.EspecieDoc)) return std::string(e.codigo);
  return titulo.EspecieDoc;
}

int TZIRoBancoFibra::DefinePosicaoNossoNumeroRetorno() const {
  return Componente().LayoutRemessa == TZIRoLayoutRemessa::c240 ? 38 : 63;
}

void TZIRoBancoFibra::EhObrigatorioAgenciaDV() const {}
void TZIRoBancoFibra::EhObrigatorioContaDV() const {}

std::string TZIRoBancoFibra::DefineTipoMulta(const TZIRoTitulo& titulo) const {
  if (titulo.PercentualMulta <= 0) return "0";
  return titulo.MultaValorFixo ? "2" : "1";
}

TZIRoTipoOcorrencia TZIRoBancoFibra::CodOcorrenciaToTipo(int codigo) const {
  for (const auto& l : kFibraRetorno)
    if (l.codigo == codigo) return l.tipo;
  return T::toRetornoOutrasOcorrencias;
}

std::string TZIRoBancoFibra::TipoOcorrenciaToCod(TZIRoTipoOcorrencia tipo) const {
  for (const auto& l : kFibraRetorno)
    if (l.tipo == tipo) return ZerosAEsquerda(std::to_string(l.codigo), 2);
  return {};
}

std::string TZIRoBancoFibra::TipoOcorrenciaToDescricao(TZIRoTipoOcorrencia tipo) const {
  const int codigo = static_cast<int>(NumeroDoTexto(TipoOcorrenciaToCod(tipo)).value_or(0));
  for (const auto& d : kFibraDescricoes)
    if (d.codigo == codigo) return std::string(d.texto);
  return {};
}

std::string TZIRoBancoFibra::TipoOcorrenciaToCodRemessa(TZIRoTipoOcorrencia tipo) const {
  for (const auto& l : kFibraRemessa)
    if (l.tipo == tipo) return ZerosAEsquerda(std::to_string(l.codigo), 2);
  return "01";
}

void TZIRoBancoFibra::GerarRegistroTransacao400(TZIRoTitulo& titulo, std::vector<std::string>& aRemessa) {
  const TZIRoCedente& c = Cedente();
  const TZIRoSacado& s = titulo.Sacado;
  const std::string id = IdentificaTitulo(&titulo);
  const bool multa = titulo.PercentualMulta > 0;
  const int diasMulta = titulo.DataMulta.IsZero() ? 0 : titulo.DataMulta.Serial() - titulo.Vencimento().Serial();
  const std::string carteira = DefineCarteiraRemessa(titulo);
  TRegistroCNAB r(400, id);
  r.Constante(1, 1, "1")
      .Zeros(2, 3, DefineTipoInscricaoCedente())
      .Zeros(4, 17, SoDigitos(c.CNPJCPF()))
      .Texto(18, 37, c.CodigoCedente)
      .Texto(38, 62, titulo.NumeroDocumento)
      .Texto(63, 73, titulo.NossoNumero() + CalcularDigitoVerificador(titulo))
      .ZerosFixos(74, 86)
      .Brancos(87, 89)
      .Constante(90, 90, DefineTipoMulta(titulo))
      .Numero(91, 103, multa ? std::llround(titulo.PercentualMulta * 100) : 0, "PercentualMulta")
      .Numero(104, 105, diasMulta > 0 ? diasMulta : 0, "Dias da multa")
      .Brancos(106, 107)
      .Texto(108, 108, carteira.empty() ? "0" : carteira.substr(0, 1))
      .Texto(109, 110, TipoOcorrenciaToCodRemessa(titulo.OcorrenciaOriginal.Tipo))
      .Texto(111, 120, titulo.SeuNumero)
      .Data(121, 126, titulo.Vencimento(), "ddmmyy")
      .Valor(127, 139, titulo.ValorDocumento(), "ValorDocumento")
      .Constante(140, 142, "224")
      .ZerosFixos(143, 147)
      // A species of another length than two is blank-filled or cut to its columns.
      .Texto(148, 149, DefineEspecieDoc(titulo))
      .Texto(150, 150, DefineAceite(titulo))
      .Data(151, 156, titulo.DataDocumento, "ddmmyy")
      .Texto(157, 160, MontarInstrucoesProtestoBaixa(titulo))
      .Numero(161, 173, std::llround(titulo.ValorMoraJuros * 100), "ValorMoraJuros")
      .Data(174, 179, titulo.DataDesconto < Date(2000, 1, 1) ? Date() : titulo.DataDesconto, "ddmmyy")
      .Valor(180, 192, titulo.ValorDesconto, "ValorDesconto")
      .Valor(193, 205, titulo.ValorIOF, "ValorIOF")
      .Valor(206, 218, titulo.ValorAbatimento, "ValorAbatimento")
      .Texto(219, 220, DefineTipoInscricaoSacado(titulo))
      .Zeros(221, 234, SoDigitos(s.CNPJCPF))
      .Texto(235, 264, s.NomeSacado)
      .Brancos(265, 274)
      .Texto(275, 314, s.Logradouro + " " + s.Numero + " " + s.Complemento)
      .Texto(315, 326, s.Bairro)
      .Texto(327, 334, s.CEP)
      .Texto(335, 349, s.Cidade)
      .Texto(350, 351, s.UF)
      .Texto(352, 381, s.SacadoAvalista.NomeAvalista)
      .Brancos(382, 391)
      .Numero(392, 393, titulo.DiasDeProtesto(), "DiasDeProtesto")
      .Constante(394, 394, "0")
      .Numero(395, 400, static_cast<std::int64_t>(aRemessa.size()) + 1, "Sequência do registro");
  // Every record is built before any is appended: a title that fails adds nothing.
  std::vector<std::string> registros{qv::text::Maiusculas(r.Linha())};
  for (auto& nfe : fibra::RegistrosNFe(titulo, id, static_cast<std::int64_t>(aRemessa.size() + registros.size())))
    registros.push_back(std::move(nfe));
  const TZIRoSacadoAvalista& a = s.SacadoAvalista;
  if (!a.CNPJCPF.empty()) {
    TRegistroCNAB g(400, id);
    g.Constante(1, 1, "5")
        .Brancos(2, 121)
        .Zeros(122, 123, DefineTipoInscricaoAvalista(titulo))
        .Zeros(124, 137, SoDigitos(a.CNPJCPF))
        .Texto(138, 177, a.Logradouro + " " + a.Numero + " " + a.Complemento)
        .Texto(178, 189, a.Bairro)
        .Zeros(190, 197, SoDigitos(a.CEP))
        .Texto(198, 212, a.Cidade)
        .Texto(213, 214, a.UF)
        .Brancos(215, 394)
        .Numero(395, 400, static_cast<std::int64_t>(aRemessa.size() + registros.size()) + 1, "Sequência do registro");
    registros.push_back(qv::text::Maiusculas(g.Linha()));
  }
  aRemessa.insert(aRemessa.end(), registros.begin(), registros.end());
}

void TZIRoBancoFibra::LerRetorno400(const std::vector<std::string>& ARetorno) {
  TREVuRirovu& b = Componente();
  if (ARetorno.empty()) throw EZIRoBoletoException("Arquivo de retorno sem o registro header");
  const std::string& header = ARetorno[0];
  if (NumeroColuna(header, 77, 79, -1) != Numero)
    throw EZIRoBoletoException(b.NomeArqRetorno + "não é um arquivo de retorno do " + Nome);
  if (ARetorno.size() < 2) throw EZIRoBoletoException("Arquivo de retorno sem registro de detalhe (linha 2)");
  const std::string nome(Apara(TextoColuna(header, 47, 76)));
  const std::string codigo(Apara(TextoColuna(header, 27, 46)));
  TZIRoCedente& c = Cedente();
  if (!b.LeCedenteRetorno && c.CodigoCedente != codigo)
    throw EZIRoBoletoException("Convênio: " + codigo + " do arquivo não correspondem aos dados do Cedente!");
  b.DataArquivo = DataColuna(header, 95, 100);
  c.TipoInscricao = NumeroColuna(ARetorno[1], 2, 3) == 11 ? TZIRoPessoa::pFisica : TZIRoPessoa::pJuridica;
  b.LimparTitulos();
  for (const std::string_view linha : DetalhesRetorno(ARetorno)) {
    if (!linha.starts_with('1')) continue;
    TZIRoTitulo& t = b.CriarTituloNaLista();
    if (b.LeCedenteRetorno) {
      c.SetAgencia(Apara(Coluna(linha, 18, 21)));
      c.SetConta(Apara(Coluna(linha, 22, 37)));
      t.SetCarteira(Coluna(linha, 83, 85));
      c.Nome = nome;
    }
    t.SeuNumero = TextoColuna(linha, 38, 62);
    t.SetNossoNumero(Coluna(linha, 63, 72));
    t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(static_cast<int>(NumeroColuna(linha, 90, 91)));
    if (NumeroColuna(linha, 111, 116) > 0) t.DataOcorrencia = DataColuna(linha, 111, 116);
    t.NumeroDocumento = TextoColuna(linha, 117, 126);
    if (NumeroColuna(linha, 147, 152) > 0) t.SetVencimento(DataColuna(linha, 147, 152));
    t.SetValorDocumento(ValorColuna(linha, 153, 165));
    t.Liquidacao.Banco = static_cast<int>(NumeroColuna(linha, 166, 168, -1));
    t.Liquidacao.Agencia = TextoColuna(linha, 169, 172);
    t.Liquidacao.Origem.clear();
    t.EspecieDoc = TextoColuna(linha, 174, 175);
    t.EspecieDoc = DefineEspecieDoc(t);
    t.ValorDespesaCobranca = ValorColuna(linha, 176, 188);
    t.ValorIOF = ValorColuna(linha, 215, 227);
    t.ValorAbatimento = ValorColuna(linha, 228, 240);
    t.ValorDesconto = ValorColuna(linha, 241, 253);
    if (t.OcorrenciaOriginal.Tipo == T::toRetornoRegistroRecusado)
      t.DescricaoMotivoRejeicaoComando.push_back(TextoColuna(linha, 241, 380));
    t.ValorRecebido = ValorColuna(linha, 254, 266);
    t.ValorPago = t.ValorRecebido;
    t.ValorMoraJuros = ValorColuna(linha, 267, 279).ToDouble();
    if (NumeroColuna(linha, 386, 391) != 0) t.DataCredito = DataColuna(linha, 386, 391);
  }
}

}  // namespace qv::boleto
