#pragma once
// The bank of the slip component: it holds one bank class, chosen by the charge kind, and forwards every bank
// question to it. Setting another charge kind replaces the class; this is the only place bank classes are made.

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bankslips/Enumeracoes.h"

namespace qv::boleto {

class TMotorBoleto;
class TBancoBoleto;
class TBancoClass;
class TTitulo;
struct TRegrasConta;

// One charge kind of the factory: the class that serves it, how to make one (none while the bank's class
// is not built yet), whether an installation offers it to the accounts that issue slips (the kinds
// its shipped bank rows name; the others the engine serves for whoever configures them itself), and the
// FEBRABAN numbers of the banks whose accounts take this kind (none: a kind only chosen by name). Where two
// kinds share a number the wallet picks: the row of that `carteira`, else the row of none.
struct TLinhaFabricaBanco {
  TTipoCobranca tipo;
  const char* classe;
  std::unique_ptr<TBancoClass> (*criar)(TBancoBoleto& owner);
  bool ofertado = false;
  std::array<int, 3> numeros{};
  int carteira = 0;
};

// Every charge kind in its order, with the classes built so far.
std::span<const TLinhaFabricaBanco> FabricaBancos();

// The charge kind of bank `numeroBanco` (and, for a number two kinds share, of wallet `carteira`) by the
// factory's numbers; raises for a number no row has, or a shared number's wallet that is no number.
TTipoCobranca TipoCobrancaDoNumero(int numeroBanco, std::string_view carteira = {});

// The charge kind an account of bank `numeroBanco` (FEBRABAN's clearing code) issues its slips in, among
// the offered kinds of the factory; cobNenhum for a bank no offered kind serves.
TTipoCobranca TipoCobrancaOfertado(int numeroBanco);

// What an account of kind `tipo` offers in its slip settings in CNAB 240 (else 400), and how its titles are
// filled: the bank class's RegrasConta; the base's for cobNenhum or a kind whose class is not built.
const TRegrasConta& RegrasContaDoTipo(TTipoCobranca tipo, bool layout240);

class TBancoBoleto {
 public:
  // `fabrica` is the table the charge kinds are looked up in: the engine's own unless a caller brings one.
  explicit TBancoBoleto(TMotorBoleto& owner, std::span<const TLinhaFabricaBanco> fabrica = FabricaBancos());
  ~TBancoBoleto();
  TBancoBoleto(const TBancoBoleto&) = delete;
  TBancoBoleto& operator=(const TBancoBoleto&) = delete;

  TMotorBoleto& MotorBoleto() const { return fMotorBoleto; }
  TBancoClass& BancoClass() const { return *fBancoClass; }

  int Numero() const;
  int Digito() const;
  const std::string& Nome() const;
  int NumeroCorrespondente() const;
  int TamanhoMaximoNossoNum() const;
  void SetTamanhoMaximoNossoNum(int v);
  TTipoCobranca TipoCobranca() const { return fTipoCobranca; }
  // The factory. The same kind again keeps the class and what was set in it; another kind makes its class
  // anew (a kind whose class is not built raises and leaves the current one). A local of payment that only
  // repeated the old bank's default gives way to the new bank's.
  void SetTipoCobranca(TTipoCobranca tipo);
  const std::vector<std::string>& OrientacoesBanco() const;
  void SetOrientacoesBanco(const std::vector<std::string>& linhas);
  // The caller's text, or the bank's default until the caller sets one.
  const std::string& LocalPagamento();
  void SetLocalPagamento(std::string_view texto);
  int LayoutVersaoArquivo() const;
  void SetLayoutVersaoArquivo(int v);
  int LayoutVersaoLote() const;
  void SetLayoutVersaoLote(int v);
  int CasasDecimaisMoraJuros() const;
  void SetCasasDecimaisMoraJuros(int v);
  const std::string& DensidadeGravacao() const;
  void SetDensidadeGravacao(std::string_view v);
  std::string CIP;

  int TamanhoAgencia() const;
  int TamanhoConta() const;
  int TamanhoCarteira() const;
  const std::string& CodigosMoraAceitos() const;
  const std::string& CodigosGeracaoAceitos() const;
  int TamanhoNumeroDocumento() const;

  std::string TipoOcorrenciaToDescricao(TTipoOcorrencia tipo) const;
  TTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) const;
  std::string TipoOcorrenciaToCod(TTipoOcorrencia tipo) const;
  std::string CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, int CodMotivo) const;
  std::string CompOcorrenciaOutrosDadosToDescricao(TComplementoOcorrenciaOutrosDados comp) const;
  std::string CompOcorrenciaOutrosDadosToCodigo(TComplementoOcorrenciaOutrosDados comp) const;
  TTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) const;
  std::string TipoOcorrenciaToCodRemessa(TTipoOcorrencia tipo) const;
  std::string CalcularDigitoVerificador(const TTitulo& titulo);
  int CalcularTamMaximoNossoNumero(std::string_view carteira, std::string_view nossoNumero = {},
                                   std::string_view convenio = {});
  std::string MontarCampoCarteira(const TTitulo& titulo);
  std::string MontarCampoCodigoCedente(const TTitulo& titulo);
  std::string MontarCampoNossoNumero(const TTitulo& titulo);
  std::string MontarCodigoBarras(const TTitulo& titulo);
  std::string MontarLinhaDigitavel(std::string_view codigoBarras, const TTitulo* titulo);
  void GerarRegistroHeader400(int NumeroRemessa, std::vector<std::string>& ARemessa);
  std::string GerarRegistroHeader240(int NumeroRemessa);
  void GerarRegistroTransacao400(TTitulo& titulo, std::vector<std::string>& aRemessa);
  std::string GerarRegistroTransacao240(TTitulo& titulo);
  void GerarRegistroTrailler400(std::vector<std::string>& ARemessa);
  std::string GerarRegistroTrailler240(std::vector<std::string>& ARemessa);
  // Return files are checked whole first (ArquivoRetorno.h); a file refused, before or after its titles are
  // read, leaves the component without titles.
  void LerRetorno400(const std::vector<std::string>& ARetorno);
  void LerRetorno240(const std::vector<std::string>& ARetorno);
  std::string CalcularNomeArquivoRemessa() const;
  void AntesDaRemessa(int numeroRemessa);
  std::string NomeArquivoRemessaNumerado(int numeroRemessa) const;
  bool ValidarDadosRetorno(std::string_view AAgencia, std::string_view AContaCedente, std::string_view ACNPJCPF = {},
                           bool AValidaCodCedente = false);
  // The 47 digits of the line of a 44-digit barcode, as this bank writes its line.
  std::string ConverterCodigoBarrasITF25ParaLinhaDigitavel(std::string_view codigoBarras);

 private:
  void LeTitulosRetorno(const std::vector<std::string>& linhas, const std::function<void()>& le);

  TMotorBoleto& fMotorBoleto;
  std::span<const TLinhaFabricaBanco> fFabrica;
  TTipoCobranca fTipoCobranca = TTipoCobranca::cobNenhum;
  std::unique_ptr<TBancoClass> fBancoClass;
  std::string fLocalPagamento;
};

}  // namespace qv::boleto
