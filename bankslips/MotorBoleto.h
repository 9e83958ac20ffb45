#pragma once
// The slip component: it owns the bank, the beneficiary and the titles, and is what titles and bank classes
// reach each other through. Remittance, return and printing join it later.

#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bankslips/Banco.h"
#include "platform/data/DateTime.h"

namespace dfe {
class TRIDoViza;
}

namespace qv::boleto {

class TConfiguracoes;
class TCedente;
class TTitulo;
class TBoletoFCClass;
class TBoletoRetornoWS;
struct TConferenciaRemessa;
struct TLinhaParWS;

// A token the host kept (in-out: the token and its expiry), and one to keep.
using TBoletoOnAntesAutenticar = std::function<void(std::string& AToken, qv::data::DateTime& AValidadeToken)>;
using TBoletoOnDepoisAutenticar =
    std::function<void(const std::string& AToken, qv::data::DateTime AValidadeToken)>;

enum class TLayoutRemessa : std::uint8_t { c400, c240 };

// The largest return file read: some 270,000 CNAB 240 lines, far more titles than a day's return of any
// beneficiary brings, and the reading of it within a workstation's memory.
inline constexpr std::size_t kRetornoMaximo = 64u << 20;

// One remittance instruction with its text.
struct TOcorrenciaRemessa {
  TTipoOcorrencia Tipo;
  std::string Descricao;
};
using TOcorrenciasRemessa = std::vector<TOcorrenciaRemessa>;


class TMotorBoleto {
 public:
  explicit TMotorBoleto(std::span<const TLinhaFabricaBanco> fabrica = FabricaBancos());
  ~TMotorBoleto();
  TMotorBoleto(const TMotorBoleto&) = delete;
  TMotorBoleto& operator=(const TMotorBoleto&) = delete;

  TBancoBoleto& Banco() { return *fBanco; }
  const TBancoBoleto& Banco() const { return *fBanco; }
  TCedente& Cedente() { return *fCedente; }
  const TCedente& Cedente() const { return *fCedente; }
  TConfiguracoes& Configuracoes() { return *fConfiguracoes; }
  const TConfiguracoes& Configuracoes() const { return *fConfiguracoes; }
  const std::vector<std::unique_ptr<TTitulo>>& ListadeBoletos() const { return fListadeBoletos; }

  // A new title at the end of the list, with the bank's and the beneficiary's defaults.
  TTitulo& CriarTituloNaLista();
  std::vector<std::unique_ptr<TTitulo>>& ListadeBoletos() { return fListadeBoletos; }
  void LimparTitulos();

  bool Homologacao = false;
  std::string PrefixArqRemessa;
  // Empty: the bank names the file.
  std::string NomeArqRemessa;
  std::string DirArqRemessa;
  // A path, or a name inside DirArqRetorno.
  std::string NomeArqRetorno;
  std::string DirArqRetorno;
  int NumeroArquivo = 0;
  // The remittance's date (today when zero); return readers set it and DataCreditoLanc.
  qv::data::Date DataArquivo;
  qv::data::Date DataCreditoLanc;
  // A return of another bank or beneficiary is taken as the file says instead of refused.
  bool LeCedenteRetorno = false;
  TLayoutRemessa LayoutRemessa = TLayoutRemessa::c400;
  bool ImprimirMensagemPadrao = true;
  // Kept for the INI exchange: every remittance is written in the CNAB layouts' character set, capitals
  // without accents or cedilla, whatever it says.
  bool RemoveAcentosArqRemessa = false;
  bool LerNossoNumeroCompleto = false;

  // The bank's checks of the beneficiary's data, in the order a remittance runs them.
  void ChecarDadosObrigatorios();
  // Writes the remittance whole under a temporary name and renames it into place: a failure leaves neither
  // the file nor the temporary. Returns the path.
  std::string GerarRemessa(int NumeroRemessa);
  // The remittance's bytes (Windows-1252, CR LF after every record) into `saida`; returns the path the file
  // would have.
  std::string GerarRemessaStream(int NumeroRemessa, std::ostream& saida);
  // The remittance's records, before encoding; each record checked against the description of the layout it was
  // written by (ConfereRemessa), and every title asked for in the file or the file refused, naming those left out.
  std::vector<std::string> GerarLinhasRemessa(int NumeroRemessa);
  // The records of the last remittance built, each with its fields as its layout declares them, and how many
  // fields were checked; empty when it was refused.
  const TConferenciaRemessa& ConferenciaRemessa() const { return *fConferenciaRemessa; }
  // Reads a return file (NomeArqRetorno, else inside DirArqRetorno) into new titles.
  void LerRetorno();
  // The same from the bytes of a file already read.
  void LerRetorno(std::string_view conteudo);
  // The standard instruction lines of a title, appended to `linhas`.
  void AdicionarMensagensPadroes(const TTitulo& titulo, std::vector<std::string>& linhas) const;
  static TOcorrenciasRemessa GetOcorrenciasRemessa();

  // The INI exchange: a job (beneficiary, bank, account, settings, titles with their NF-e, a list query) from
  // INI text, where "\xHH" stands for the character of that code, or from an INI file's path. True when a
  // section of data was read.
  bool LerArqIni(std::string_view AIniBoletos);
  bool LerConfiguracao(std::string_view AIniBoletos) { return LerArqIni(AIniBoletos); }
  // The configuration and, unless `SomenteConfig`, the titles' return results, over what the file at the
  // folder and name (Retorno.ini when empty) already holds; the file itself is left as it is.
  std::string GravarArqIni(std::string_view DirIniRetorno, std::string_view NomeArquivo, bool SomenteConfig = false);
  // The configuration saved to the folder followed by the name. The file holds the web-service secret: it is
  // written owner-only.
  bool GravarConfiguracao(std::string_view DirIniRetorno, std::string_view NomeArquivo);
  // The return results saved where GravarArqIni reads them, owner-only like the configuration; returns the path.
  std::string GravarRetornoIni(std::string_view DirIniRetorno, std::string_view NomeArquivo = {});
  // The charge kind of a FEBRABAN bank number; the wallet tells two banks' correspondents apart.
  static TTipoCobranca GetTipoCobranca(int numeroBanco, std::string_view carteira = {});

  // The printout, not owned; none by default. Linked both ways.
  TBoletoFCClass* BoletoFC() const { return fBoletoFC; }
  void SetBoletoFC(TBoletoFCClass* fc);
  // The mail component the slips go by, not owned.
  dfe::TRIDoViza* MAIL() const { return fMAIL; }
  void SetMAIL(dfe::TRIDoViza* mail) { fMAIL = mail; }

  // Output through the printout: every title, or the one at `AIndex`; a stream takes a PDF.
  void Imprimir();
  void Imprimir(int AIndex);
  void Imprimir(std::ostream& AStream);
  void Imprimir(int AIndex, std::ostream& AStream);
  // The PDF file's name.
  std::string GerarPDF();
  std::string GerarPDF(int AIndex);
  void GerarPDF(std::ostream& AStream);
  void GerarPDF(int AIndex, std::ostream& AStream);
  void GerarHTML();
  void GerarJPG();
  // Mails the slips as a PDF (else as HTML) to the addresses of `sPara`, split at ";" when it holds one, else
  // at ",".
  void EnviarEmail(const std::string& sPara, const std::string& sAssunto, const std::vector<std::string>* sMensagem,
                   bool EnviaPDF, const std::vector<std::string>* sCC = nullptr,
                   const std::vector<std::string>* Anexos = nullptr);
  // Registers or queries the titles at the bank's web service through a dispatcher made for this call; true
  // only when every send succeeded. `pares`: the bank clients (the engine's unless a caller brings its own).
  bool Enviar();
  bool Enviar(std::span<const TLinhaParWS> pares);
  bool EnviarBoleto() { return Enviar(); }
  // The answers of a list query.
  std::vector<std::unique_ptr<TBoletoRetornoWS>> ListaConsultaRetornoWeb;
  TBoletoOnAntesAutenticar OnAntesAutenticar;
  TBoletoOnDepoisAutenticar OnDepoisAutenticar;
  // The bank's tokens each send obtained, kept in memory only for the next sends while they last: one per
  // token service and client, as a dispatcher lives for one send.
  struct TTokenWS {
    std::string token;
    qv::data::DateTime validade;
  };
  TTokenWS TokenGuardado(const std::string& chave) const;
  void GuardaToken(const std::string& chave, TTokenWS token);

  // The addresses of a recipients text as EnviarEmail splits it.
  static std::vector<std::string> SepararDestinatarios(std::string_view sPara);

 private:
  std::unique_ptr<TBancoBoleto> fBanco;
  std::unique_ptr<TCedente> fCedente;
  std::unique_ptr<TConfiguracoes> fConfiguracoes;
  void LerLinhasRetorno(std::vector<std::string> linhas, const std::string& arquivo);

  std::vector<std::unique_ptr<TTitulo>> fListadeBoletos;
  std::map<std::string, TTokenWS> fTokensWS;
  std::unique_ptr<TConferenciaRemessa> fConferenciaRemessa;
  TBoletoFCClass* fBoletoFC = nullptr;
  dfe::TRIDoViza* fMAIL = nullptr;
  TBoletoFCClass& ChecarImpressao(bool imprimir);
};

}  // namespace qv::boleto
