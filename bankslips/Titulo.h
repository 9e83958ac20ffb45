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

class TREVuRirovu;
class TZIRoTitulo;

class TZIRoSacadoAvalista : public TZIRoPessoaEndereco {
 public:
  std::string NomeAvalista;
  std::string InscricaoNr;
};

// The payer's fields are kept as given: the bank checks them.
class TZIRoSacado : public TZIRoPessoaEndereco {
 public:
  TZIRoSacadoAvalista SacadoAvalista;
  const std::string& Avalista() const { return SacadoAvalista.NomeAvalista; }
  void SetAvalista(std::string_view nome) { SacadoAvalista.NomeAvalista = std::string(nome); }
  std::string NomeSacado;
  std::string Mensagem;
};

class TREVuRirovuPIXQRCode {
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
  void PIXQRCodeDinamico(std::string_view url, std::string_view txid, const TZIRoTitulo& titulo);
};

class TZIRoDadosNFe {
 public:
  std::string NumNFe;
  qv::data::Currency ValorNFe;
  qv::data::Date EmissaoNFe;
  std::string ChaveNFe;
};
using TZIRoListadeNFes = std::vector<TZIRoDadosNFe>;

// The title's occurrence; its text and code are the current bank's, read each time.
class TZIRoOcorrencia {
 public:
  explicit TZIRoOcorrencia(const TZIRoTitulo& titulo) : fTitulo(titulo) {}
  TZIRoTipoOcorrencia Tipo = TZIRoTipoOcorrencia::toRemessaRegistrar;
  TZIRoComplementoOcorrenciaOutrosDados ComplementoOutrosDados = TZIRoComplementoOcorrenciaOutrosDados::TCompDesconto;
  std::string Descricao() const;
  std::string CodigoBanco() const;

 private:
  const TZIRoTitulo& fTitulo;
};

class TZIRoTituloLiquidacao {
 public:
  int Banco = 0;
  std::string Agencia;
  std::string Origem;
  std::string FormaPagto;
};

class TZIRoTitulo {
 public:
  // Titles are made by the component's CriarTituloNaLista.
  explicit TZIRoTitulo(TREVuRirovu& componente);
  TZIRoTitulo(const TZIRoTitulo&) = delete;
  TZIRoTitulo& operator=(const TZIRoTitulo&) = delete;

  TREVuRirovu& REVuRirovu() const { return fREVuRirovu; }

  std::string LocalPagamento;
  qv::data::Date Vencimento() const { return fVencimento; }
  // Protest and negativation dates or day counts follow a new due date.
  void SetVencimento(qv::data::Date v);
  qv::data::Date DataDocumento;
  std::string NumeroDocumento;
  std::string EspecieDoc = "DM";
  TZIRoAceiteTitulo Aceite = TZIRoAceiteTitulo::atNao;
  qv::data::Date DataProcessamento = qv::data::Date::Hoje();
  const std::string& NossoNumero() const { return fNossoNumero; }
  // Its digits, zero-filled to the bank's maximum for the wallet and agreement; more digits than that raise.
  void SetNossoNumero(std::string_view v);
  std::string NossoNumeroCorrespondente;
  std::string UsoBanco;
  const std::string& Carteira() const { return fCarteira; }
  // A number is zero-filled to the bank's wallet width; any other text is kept as given.
  void SetCarteira(std::string_view v);
  TZIRoCarteiraEnvio CarteiraEnvio;
  TZIRoCodigoDesconto CodigoDesconto = TZIRoCodigoDesconto::cdSemDesconto;
  TZIRoCodigoJuros CodigoMoraJuros = TZIRoCodigoJuros::cjValorDia;
  TZIRoCodigoMulta CodigoMulta = TZIRoCodigoMulta::cmValorFixo;
  TZIRoCodigoNegativacao CodigoNegativacao = TZIRoCodigoNegativacao::cnNenhum;
  std::string EspecieMod;
  qv::data::Currency ValorDocumento() const { return fValorDocumento; }
  // Kept in cents, rounded by the ABNT rule.
  void SetValorDocumento(qv::data::Currency v);
  std::vector<std::string> Mensagem;
  std::vector<std::string> Informativo;
  std::string Instrucao1;
  std::string Instrucao2;
  std::string Instrucao3;
  TZIRoSacado Sacado;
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
  TZIRoOcorrencia OcorrenciaOriginal{*this};
  TZIRoTipoDesconto TipoDesconto = TZIRoTipoDesconto::tdNaoConcederDesconto;
  TZIRoTipoDesconto TipoDesconto2 = TZIRoTipoDesconto::tdNaoConcederDesconto;
  TZIRoTipoDesconto TipoDesconto3 = TZIRoTipoDesconto::tdNaoConcederDesconto;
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
  TZIRoTipoDiasIntrucao TipoDiasProtesto() const { return fProtesto.tipo; }
  void SetTipoDiasProtesto(TZIRoTipoDiasIntrucao v) { SetTipoDias(fProtesto, v); }
  // Negativation, under the same rules.
  qv::data::Date DataNegativacao() const { return fNegativacao.data; }
  void SetDataNegativacao(qv::data::Date v) { SetData(fNegativacao, v); }
  int DiasDeNegativacao() const { return fNegativacao.dias; }
  void SetDiasDeNegativacao(int v) { SetDias(fNegativacao, v); }
  TZIRoTipoDiasIntrucao TipoDiasNegativacao() const { return fNegativacao.tipo; }
  void SetTipoDiasNegativacao(TZIRoTipoDiasIntrucao v) { SetTipoDias(fNegativacao, v); }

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
  TZIRoTipoImpressao TipoImpressao = TZIRoTipoImpressao::tipNormal;
  std::string LinhaDigitada;
  const std::string& CodigoGeracao() const { return fCodigoGeracao; }
  // One of the bank's accepted generation codes, or any three characters when the bank issues the slips.
  void SetCodigoGeracao(std::string_view v);
  TZIRoTituloLiquidacao Liquidacao;
  TZIRoCaracTitulo CaracTitulo;
  TTipo_Pagamento TipoPagamento = TTipo_Pagamento::tpAceita_Qualquer_Valor;
  int QtdePagamentoParcial = 0;
  int QtdeParcelas = 0;
  qv::data::Currency ValorMinPagamento;
  qv::data::Currency ValorMaxPagamento;
  qv::data::Currency PercentualMinPagamento;
  qv::data::Currency PercentualMaxPagamento;
  TZIRoListadeNFes ListaDadosNFe;
  // The title's Pix data; while it has none, what the bank's web service answered.
  TREVuRirovuPIXQRCode& QrCode();
  TREVuRirovuRetornoWS RetornoWeb;

  TZIRoDadosNFe& CriarNFeNaLista() { return ListaDadosNFe.emplace_back(); }

 private:
  struct Instrucao {
    qv::data::Date data;
    int dias = 0;
    TZIRoTipoDiasIntrucao tipo = TZIRoTipoDiasIntrucao::diCorridos;
  };
  void SetData(Instrucao& i, qv::data::Date v);
  void SetDias(Instrucao& i, int v);
  void SetTipoDias(Instrucao& i, TZIRoTipoDiasIntrucao v);
  void Recalcula(Instrucao& i) const;

  TREVuRirovu& fREVuRirovu;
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
  TREVuRirovuPIXQRCode fQrCode;
};

}  // namespace qv::boleto
