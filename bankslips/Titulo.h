#pragma once
// A title: one bank slip, what the payer owes, when and to whom, with its interest, fine, discounts and protest
// instructions, and what the bank reported of it. Fields that depend on the bank (nosso-número length, wallet
// width, accepted codes) are checked through the component's current bank when set.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bankslips/Enumeracoes.h"
#include "bankslips/RetornoWS.h"
#include "platform/data/Currency.h"
#include "platform/data/DateTime.h"

namespace qv::boleto {

class TMotorBoleto;
class TTitulo;

class TSacadoAvalista : public TPessoaEnderecoBoleto {
 public:
  std::string NomeAvalista;
  std::string InscricaoNr;
};

// The payer's fields are kept as given: the bank checks them.
class TSacado : public TPessoaEnderecoBoleto {
 public:
  TSacadoAvalista SacadoAvalista;
  const std::string& Avalista() const { return SacadoAvalista.NomeAvalista; }
  void SetAvalista(std::string_view nome) { SacadoAvalista.NomeAvalista = std::string(nome); }
  std::string NomeSacado;
  std::string Mensagem;
};

class TBoletoPIXQRCode {
 public:
  std::string url;
  std::string txId;
  std::string emv;
  // Why a location the bank gave has no code: the mandatory field the beneficiary lacks. A slip that has a
  // location and this is refused when printed, naming the field.
  std::string falta;
  // The slip's dynamic Pix BR Code for the payment location `url`, in the beneficiary's name and city. The
  // code is built only when both are given (they are mandatory fields of every BR Code); otherwise the
  // location is kept, the code left empty and `falta` says which is missing.
  void PIXQRCodeDinamico(std::string_view url, std::string_view txid, const TTitulo& titulo);
};

class TDadosNFeBoleto {
 public:
  std::string NumNFe;
  qv::data::Currency ValorNFe;
  qv::data::Date EmissaoNFe;
  std::string ChaveNFe;
};
using TListadeNFes = std::vector<TDadosNFeBoleto>;

// The title's occurrence; its text and code are the current bank's, read each time.
class TOcorrencia {
 public:
  explicit TOcorrencia(const TTitulo& titulo) : fTitulo(titulo) {}
  TTipoOcorrencia Tipo = TTipoOcorrencia::toRemessaRegistrar;
  TComplementoOcorrenciaOutrosDados ComplementoOutrosDados = TComplementoOcorrenciaOutrosDados::TCompDesconto;
  std::string Descricao() const;
  std::string CodigoBanco() const;

 private:
  const TTitulo& fTitulo;
};

class TTituloLiquidacao {
 public:
  int Banco = 0;
  std::string Agencia;
  std::string Origem;
  std::string FormaPagto;
};

class TTitulo {
 public:
  // Titles are made by the component's CriarTituloNaLista.
  explicit TTitulo(TMotorBoleto& componente);
  TTitulo(const TTitulo&) = delete;
  TTitulo& operator=(const TTitulo&) = delete;

  TMotorBoleto& MotorBoleto() const { return fMotorBoleto; }

  std::string LocalPagamento;
  qv::data::Date Vencimento() const { return fVencimento; }
  // Protest and negativation dates or day counts follow a new due date.
  void SetVencimento(qv::data::Date v);
  qv::data::Date DataDocumento;
  std::string NumeroDocumento;
  std::string EspecieDoc = "DM";
  TAceiteTitulo Aceite = TAceiteTitulo::atNao;
  qv::data::Date DataProcessamento = qv::data::Date::Hoje();
  const std::string& NossoNumero() const { return fNossoNumero; }
  // Its digits, zero-filled to the bank's maximum for the wallet and agreement; more digits than that raise.
  void SetNossoNumero(std::string_view v);
  std::string NossoNumeroCorrespondente;
  std::string UsoBanco;
  const std::string& Carteira() const { return fCarteira; }
  // A number is zero-filled to the bank's wallet width; any other text is kept as given.
  void SetCarteira(std::string_view v);
  TCarteiraEnvio CarteiraEnvio;
  TCodigoDesconto CodigoDesconto = TCodigoDesconto::cdSemDesconto;
  TCodigoJuros CodigoMoraJuros = TCodigoJuros::cjValorDia;
  TCodigoMulta CodigoMulta = TCodigoMulta::cmValorFixo;
  TCodigoNegativacao CodigoNegativacao = TCodigoNegativacao::cnNenhum;
  std::string EspecieMod;
  qv::data::Currency ValorDocumento() const { return fValorDocumento; }
  // Kept in cents, rounded by the ABNT rule.
  void SetValorDocumento(qv::data::Currency v);
  std::vector<std::string> Mensagem;
  std::vector<std::string> Informativo;
  std::string Instrucao1;
  std::string Instrucao2;
  std::string Instrucao3;
  TSacado Sacado;
  // With a booklet printout linked, the instalment cannot pass the booklet's count.
  int Parcela() const { return fParcela; }
  void SetParcela(int v);
  int TotalParcelas() const { return fTotalParcelas; }
  void SetTotalParcelas(int v);
  std::string CodigoLiquidacao;
  std::string CodigoLiquidacaoDescricao;
  std::vector<std::string> Detalhamento;
  bool Verso = false;
  std::string ArquivoLogoEmp;
  std::string Competencia;
  TOcorrencia OcorrenciaOriginal{*this};
  TTipoDesconto TipoDesconto = TTipoDesconto::tdNaoConcederDesconto;
  TTipoDesconto TipoDesconto2 = TTipoDesconto::tdNaoConcederDesconto;
  TTipoDesconto TipoDesconto3 = TTipoDesconto::tdNaoConcederDesconto;
  std::vector<std::string> MotivoRejeicaoComando;
  std::vector<std::string> DescricaoMotivoRejeicaoComando;
  qv::data::Date DataOcorrencia;
  qv::data::Date DataCredito;
  qv::data::Date DataAbatimento;
  qv::data::Date DataDesconto;
  qv::data::Date DataDesconto2;
  qv::data::Date DataDesconto3;
  qv::data::Date DataMoraJuros;
  qv::data::Date DataMulta;

  // Protest: a date and a day count after the due date, kept consistent with each other.
  qv::data::Date DataProtesto() const { return fProtesto.data; }
  void SetDataProtesto(qv::data::Date v) { SetData(fProtesto, v); }
  int DiasDeProtesto() const { return fProtesto.dias; }
  void SetDiasDeProtesto(int v) { SetDias(fProtesto, v); }
  TTipoDiasIntrucao TipoDiasProtesto() const { return fProtesto.tipo; }
  void SetTipoDiasProtesto(TTipoDiasIntrucao v) { SetTipoDias(fProtesto, v); }
  // Negativation, under the same rules.
  qv::data::Date DataNegativacao() const { return fNegativacao.data; }
  void SetDataNegativacao(qv::data::Date v) { SetData(fNegativacao, v); }
  int DiasDeNegativacao() const { return fNegativacao.dias; }
  void SetDiasDeNegativacao(int v) { SetDias(fNegativacao, v); }
  TTipoDiasIntrucao TipoDiasNegativacao() const { return fNegativacao.tipo; }
  void SetTipoDiasNegativacao(TTipoDiasIntrucao v) { SetTipoDias(fNegativacao, v); }

  std::string OrgaoNegativador;
  qv::data::Date DataBaixa;
  qv::data::Date DataLimitePagto;
  std::string HoraBaixa;
  qv::data::Currency ValorDespesaCobranca;
  qv::data::Currency ValorAbatimento;
  qv::data::Currency ValorDesconto;
  qv::data::Currency ValorDesconto2;
  qv::data::Currency ValorDesconto3;
  // An amount or a rate, as CodigoMoraJuros says.
  double ValorMoraJuros = 0;
  qv::data::Currency ValorIOF;
  qv::data::Currency ValorOutrasDespesas;
  qv::data::Currency ValorOutrosCreditos;
  qv::data::Currency ValorPago;
  qv::data::Currency ValorRecebido;
  std::string Referencia;
  std::string Versao;
  std::string SeuNumero;
  // A percentage of the face value, or an amount when MultaValorFixo.
  double PercentualMulta = 0;
  bool MultaValorFixo = false;
  qv::data::Currency ValorDescontoAntDia;
  std::string TextoLivre;
  const std::string& CodigoMora() const { return fCodigoMora; }
  // One of the bank's accepted interest codes.
  void SetCodigoMora(std::string_view v);
  TTipoImpressao TipoImpressao = TTipoImpressao::tipNormal;
  std::string LinhaDigitada;
  const std::string& CodigoGeracao() const { return fCodigoGeracao; }
  // One of the bank's accepted generation codes, or any three characters when the bank issues the slips.
  void SetCodigoGeracao(std::string_view v);
  TTituloLiquidacao Liquidacao;
  TCaracTitulo CaracTitulo;
  TTipo_Pagamento TipoPagamento = TTipo_Pagamento::tpAceita_Qualquer_Valor;
  int QtdePagamentoParcial = 0;
  int QtdeParcelas = 0;
  qv::data::Currency ValorMinPagamento;
  qv::data::Currency ValorMaxPagamento;
  qv::data::Currency PercentualMinPagamento;
  qv::data::Currency PercentualMaxPagamento;
  TListadeNFes ListaDadosNFe;
  // The title's Pix data; while it has none, what the bank's web service answered.
  TBoletoPIXQRCode& QrCode();
  TBoletoRetornoWS RetornoWeb;

  TDadosNFeBoleto& CriarNFeNaLista() { return ListaDadosNFe.emplace_back(); }

 private:
  struct Instrucao {
    qv::data::Date data;
    int dias = 0;
    TTipoDiasIntrucao tipo = TTipoDiasIntrucao::diCorridos;
  };
  void SetData(Instrucao& i, qv::data::Date v);
  void SetDias(Instrucao& i, int v);
  void SetTipoDias(Instrucao& i, TTipoDiasIntrucao v);
  void Recalcula(Instrucao& i) const;

  TMotorBoleto& fMotorBoleto;
  qv::data::Date fVencimento;
  std::string fNossoNumero;
  std::string fCarteira;
  qv::data::Currency fValorDocumento;
  Instrucao fProtesto;
  Instrucao fNegativacao;
  std::string fCodigoMora;
  std::string fCodigoGeracao = "2";
  int fParcela = 0;
  int fTotalParcelas = 0;
  TBoletoPIXQRCode fQrCode;
};

}  // namespace qv::boleto
