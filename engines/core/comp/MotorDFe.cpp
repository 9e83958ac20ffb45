/*
 * Builds a component's configuration, signing facade and service table on first use and answers
 * look-ups against them. An address request goes through LerServicoDeParams, which forms a section
 * name, follows "Usar" redirects between sections and may let the schema folder settle the
 * version. Versions travel as doubles by reference: they enter as the highest one wanted and leave
 * as the one found. Gravar hands its errors to GerarException, which raises unless the log handler
 * claims them, while the look-ups throw directly. The mail and integrator links are borrowed
 * pointers, dropped when the linked component goes away.
 */
#include "engines/core/comp/MotorDFe.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeException.h"
#include "engines/core/comp/Configuracoes.h"
#include "engines/core/comp/Integrador.h"
#include "engines/core/comp/MemIniFile.h"
#include "engines/core/comp/RIDoViza.h"
#include "platform/data/Utf8.h"
#include "platform/text/Arquivo.h"
#include "platform/text/FormaXml.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Numero.h"
#include "platform/text/Texto.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>

namespace dfe {

namespace fs = std::filesystem;

namespace detail_motordfe {

// The whole text read as a number in the C locale; false when it is not one.
bool LerNumero(std::string_view s, double& v) {
  // from_chars takes no leading space or plus sign, and the end check refuses a partial read:
  // "4.00" gives 4, while "4,00" stops at the comma and returns false with 4 already stored in v.
  // Callers must not rely on v after a false.
  if (s.empty()) return false;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Gives the spelling by which service keys and schema file names are matched: 3.1 becomes "3.10"
// and 4 becomes "4.00".
std::string Versao2Casas(double v) {
  return qv::text::NumeroFixo(v, 2);
}

// Saves a text as UTF-8 with exactly one XML declaration when it is XML, none when it is not.
std::string PrepararConteudo(std::string conteudo, bool ConteudoEhUTF8) {
  // Bytes that already form valid UTF-8 are left alone even when the caller does not vouch for
  // them; converting them again would encode each accented letter twice.
  if (!ConteudoEhUTF8 && !qv::data::utf8::Valid(conteudo)) conteudo = qv::text::Latin1ParaUtf8(conteudo);
  const auto ini = conteudo.find_first_not_of(" \t\r\n");
  // Leading blanks are skipped only to find the first real character. Text that does not open with
  // '<' is not treated as XML and gets no declaration.
  if (ini == std::string::npos || conteudo[ini] != '<') return conteudo;
  if (conteudo.compare(ini, 5, "<?xml") != 0) return std::string(qv::text::kDeclaracaoXml) + conteudo;
  const auto fim = conteudo.find("?>", ini);
  if (fim == std::string::npos) return conteudo;
  const std::string decl = qv::text::Minusculas(std::string_view(conteudo).substr(ini, fim - ini));
  const auto enc = decl.find("encoding");
  // A declaration that names no encoding can stay, since XML then defaults to UTF-8. The search
  // for "utf-8" starts at the encoding attribute and runs on the lower-cased copy, so "UTF-8"
  // matches too.
  if (enc == std::string::npos || decl.find("utf-8", enc) != std::string::npos) return conteudo;
  // The bytes are UTF-8 now, whatever the old declaration said.
  return conteudo.substr(0, ini) + std::string(qv::text::kDeclaracaoXml) + conteudo.substr(fim + 2);
}

// Makes the plain-text alternative of a mail body by dropping everything between '<' and '>':
// "<p>Nota</p>" gives "Nota". A '>' outside a tag is kept, and entities are not decoded.
std::string SemMarcacao(const std::string& s) {
  std::string r;
  bool dentro = false;
  for (char c : s) {
    if (c == '<') dentro = true;
    else if (c == '>' && dentro) dentro = false;
    else if (!dentro) r += c;
  }
  return r;
}

// CRLF goes between lines only, so the last line gets no ending and an empty list gives an empty
// text.
std::string Juntar(const std::vector<std::string>& linhas) {
  std::string r;
  for (std::size_t i = 0; i < linhas.size(); ++i) r += (i ? "\r\n" : "") + linhas[i];
  return r;
}

}  // namespace detail_motordfe

using namespace detail_motordfe;

// Defined here rather than in the header because the unique_ptr members point to types the header
// only forward-declares.
TMotorDFe::TMotorDFe() = default;

TMotorDFe::~TMotorDFe() {
  // The facade goes before the configuration, so SSLSeCriado() already returns null while the
  // configuration is being destroyed and nothing can be copied into a dead facade.
  FSSL.reset();
  FListaDeSchemas.clear();
  FConfiguracoes.reset();
  FPIniParams.reset();
}

void TMotorDFe::Inicializar() {
  if (FInicializado) return;
  // The flag is raised before anything is built, so a call that comes back here during
  // construction returns at once instead of building a second set. Code run by CriarConfiguracoes
  // must therefore not use Configuracoes() or SSL(), whose pointers are still null at that point.
  FInicializado = true;
  FConfiguracoes = CriarConfiguracoes();
  FSSL = std::make_unique<TDFeSSL>();
  auto& cfg = *FConfiguracoes;
  auto& ssl = *FSSL;
  // Settings made before the facade existed are carried over here once; a new setting that both
  // objects hold needs its line in this list.
  ssl.SetURLPFX(cfg.Certificados().URLPFX());
  ssl.SetArquivoPFX(cfg.Certificados().ArquivoPFX());
  ssl.SetDadosPFX(cfg.Certificados().DadosPFX());
  ssl.SetNameSpaceURI(GetNameSpaceURI());
  ssl.SetNumeroSerie(cfg.Certificados().NumeroSerie());
  ssl.SetSenha(cfg.Certificados().Senha());
  ssl.SetProxyHost(cfg.WebServices().ProxyHost());
  ssl.SetProxyPass(cfg.WebServices().ProxyPass());
  ssl.SetProxyPort(cfg.WebServices().ProxyPort());
  ssl.SetProxyUser(cfg.WebServices().ProxyUser());
  ssl.SetTimeOut(cfg.WebServices().TimeOut());
  ssl.SetTimeOutPorThread(cfg.WebServices().TimeOutPorThread());
  ssl.SetSSLCryptLib(cfg.Geral().SSLCryptLib());
  ssl.SetSSLHttpLib(cfg.Geral().SSLHttpLib());
  ssl.SetSSLXmlSignLib(cfg.Geral().SSLXmlSignLib());
  // The table starts empty. CarregarParamsIni fills it when a look-up first needs it.
  FPIniParams = std::make_unique<TMemIniFile>();
  FPIniParamsCarregado = false;
}

TConfiguracoes& TMotorDFe::Configuracoes() {
  Inicializar();
  return *FConfiguracoes;
}

TDFeSSL& TMotorDFe::SSL() {
  Inicializar();
  return *FSSL;
}

std::unique_ptr<TConfiguracoes> TMotorDFe::CriarConfiguracoes() { return std::make_unique<TConfiguracoes>(this); }

void TMotorDFe::SetMAIL(TRIDoViza* AValue) {
  if (AValue == FMAIL) return;
  // The old link's notification is withdrawn before the new one is registered, so only the current
  // component is tracked. The pointer is not owned and may be null, which unlinks.
  if (FMAIL) RemoveFreeNotification(*FMAIL);
  FMAIL = AValue;
  if (FMAIL) FreeNotification(*FMAIL);
}

void TMotorDFe::SetIntegrador(TIntegrador* AValue) {
  if (AValue == FIntegrador) return;
  if (FIntegrador) RemoveFreeNotification(*FIntegrador);
  FIntegrador = AValue;
  if (FIntegrador) FreeNotification(*FIntegrador);
}

void TMotorDFe::Notification(TComponent& removido) {
  TComponent::Notification(removido);
  // Clears the link when the linked component is the one going away, so that EnviarEmail finds
  // null and raises instead of using a destroyed object.
  if (FMAIL && static_cast<TComponent*>(FMAIL) == &removido) FMAIL = nullptr;
  if (FIntegrador && static_cast<TComponent*>(FIntegrador) == &removido) FIntegrador = nullptr;
}

// ---- Service table ----------------------------------------------------------------------------

void TMotorDFe::CarregarParamsIni(bool ApenasSeNaoCarregado) {
  Inicializar();
  if (ApenasSeNaoCarregado && FPIniParamsCarregado) return;
  auto& ws = FConfiguracoes->WebServices();
  // Lines already held in Params are used as they are, even when a reload is forced with false. To
  // read the source again, Params must be emptied first.
  if (ws.Params.empty()) ws.LerParams();
  FPIniParams->SetFileName(FConfiguracoes->Arquivos().IniServicos());
  FPIniParams->SetStrings(ws.Params);
  FPIniParamsCarregado = true;
}

void TMotorDFe::LerServicoChaveDeParams(const std::string& NomeSessao, const std::string& NomeServico, double& Versao,
                                       std::string& URL) {
  // Versao enters as the highest version acceptable and leaves as the version of the key found, or
  // 0 when no versioned key fits. A section that does not exist leaves Versao as it came and URL
  // empty.
  URL.clear();
  const double pedida = Versao;
  CarregarParamsIni(true);
  if (!FPIniParams->SectionExists(NomeSessao)) return;
  const std::string prefixo = qv::text::Maiusculas(NomeServico + "_");
  double achada = 0;
  std::string chave;
  const std::string direta = prefixo + Versao2Casas(pedida);
  // An exact key wins without a scan. An empty value counts as no key, so the search below can
  // still find an older version.
  if (!FPIniParams->ReadString(NomeSessao, direta, "").empty()) {
    achada = pedida;
    chave = direta;
  } else {
    // Picks the highest version not above the one requested: asked for 4.00 with keys for 3.10 and
    // 5.00, it settles on 3.10, since 5.00 exceeds the request.
    for (const std::string& k : FPIniParams->ReadSection(NomeSessao)) {
      const std::string K = qv::text::Maiusculas(k);
      if (!K.starts_with(prefixo)) continue;
      double v = 0;
      // The reset matters because a suffix that is only partly a number can leave its readable
      // start in v. At 0 the key can never beat achada.
      if (!LerNumero(std::string_view(K).substr(prefixo.size()), v)) v = 0;
      if (v > achada && v <= pedida) {
        achada = v;
        chave = k;
      }
    }
  }
  Versao = achada;
  // With no versioned key the bare service name is tried, so an entry without a version still
  // yields an address, with Versao at 0.
  URL = achada <= 0 ? FPIniParams->ReadString(NomeSessao, NomeServico, "") : FPIniParams->ReadString(NomeSessao, chave, "");
}

// The same search for sections whose values are service names or SOAP actions instead of
// addresses.
void TMotorDFe::LerDeParams(const std::string& NomeSessao, const std::string& NomeServico, double& Versao,
                           std::string& Servico) {
  LerServicoChaveDeParams(NomeSessao, NomeServico, Versao, Servico);
}

void TMotorDFe::LerServicoDeParams(const std::string& ModeloDFe, const std::string& UF,
                                  dfeConversao::TpcnTipoAmbiente TipoAmbiente, const std::string& NomeServico,
                                  double& Versao, std::string& URL, std::string& Servico, std::string& SoapAction) {
  if (ModeloDFe.empty()) throw EDFeException("ModeloDFe não pode ser vazio");
  if (UF.empty()) throw EDFeException("UF não pode ser vazia");
  CarregarParamsIni(true);
  const std::string recurso = FConfiguracoes->WebServices().ResourceName;
  // Model, state and environment make the section name: "NFe", "SP" and production give
  // "NFe_SP_P". Any environment other than taProducao takes "H".
  std::string sessao = ModeloDFe + "_" + UF + "_" + (TipoAmbiente == dfeConversao::taProducao ? "P" : "H");
  // The search works on this copy, so Versao keeps the caller's request for the redirects and the
  // schema look-up below.
  double w = Versao;

  // Reads one section into URL, Servico and SoapAction. The "WSDL" and "SoapAction" entries hold
  // the names of further sections, searched at the version found for the address; wv is reset
  // between them because LerDeParams overwrites it.
  auto ler = [&](const std::string& s) {
    LerServicoChaveDeParams(s, NomeServico, w, URL);
    double wv = w;
    Servico.clear();
    const std::string wsdl = FPIniParams->ReadString(s, "WSDL", "");
    if (!wsdl.empty()) LerDeParams(wsdl, NomeServico, wv, Servico);
    wv = w;
    SoapAction.clear();
    const std::string acao = FPIniParams->ReadString(s, "SoapAction", "");
    if (!acao.empty()) LerDeParams(acao, NomeServico, wv, SoapAction);
  };
  ler(sessao);

  std::vector<std::string> visitadas;
  // Follows "Usar" from section to section until one yields an address. Names are compared in
  // upper case, so A to B and back to "a" is caught as a cycle rather than looping forever.
  while (URL.empty()) {
    const std::string S = qv::text::Maiusculas(sessao);
    if (std::find(visitadas.begin(), visitadas.end(), S) != visitadas.end())
      throw EDFeException("Redirecionamento circular detectado: Sessão \"" + sessao + "\" no arquivo \"" +
                              recurso + "\"");
    visitadas.push_back(S);
    if (!FPIniParams->SectionExists(sessao))
      throw EDFeException("Sessão \"" + sessao + "\", não encontrada no arquivo \"" + recurso + "\"");
    const std::string usar = FPIniParams->ReadString(sessao, "Usar", "");
    if (usar.empty())
      throw EDFeException("URL para o serviço \"" + NomeServico + "\" não encontrada na sessão \"" + sessao +
                              "\" no arquivo \"" + recurso + "\"");
    sessao = usar;
    // The failed search may have lowered w to 0, so each redirected section starts again from the
    // version requested.
    w = Versao;
    ler(sessao);
  }

  // A service that maps to a schema reports the schema file's version in place of the address's.
  // LocalizarArquivoSchema raises when the folder has no .xsd at all, even though the address was
  // found.
  const std::string schema = NomeServicoToNomeSchema(NomeServico);
  if (!schema.empty()) {
    double vs = Versao;
    std::string arq;
    LocalizarArquivoSchema(schema, vs, arq);
    if (vs > 0) w = vs;
  }
  // When neither search found a version, the caller's value stays rather than becoming 0.
  if (w > 0) Versao = w;
}

void TMotorDFe::LerServicoDeParams(const std::string& ModeloDFe, const std::string& UF,
                                  dfeConversao::TpcnTipoAmbiente TipoAmbiente, const std::string& NomeServico,
                                  double& Versao, std::string& URL) {
  std::string servico, acao;
  LerServicoDeParams(ModeloDFe, UF, TipoAmbiente, NomeServico, Versao, URL, servico, acao);
}

// VersaoBase is a by-value copy that the look-up rewrites, so it comes back as the version found.
// A missing address raises here too.
double TMotorDFe::LerVersaoDeParams(const std::string& ModeloDFe, const std::string& UF,
                                   dfeConversao::TpcnTipoAmbiente TipoAmbiente, const std::string& NomeServico,
                                   double VersaoBase) {
  std::string url;
  LerServicoDeParams(ModeloDFe, UF, TipoAmbiente, NomeServico, VersaoBase, url);
  return VersaoBase;
}

std::string TMotorDFe::LerURLDeParams(const std::string& ModeloDFe, const std::string& UF,
                                     dfeConversao::TpcnTipoAmbiente TipoAmbiente, const std::string& NomeServico,
                                     double VersaoBase) {
  std::string url;
  LerServicoDeParams(ModeloDFe, UF, TipoAmbiente, NomeServico, VersaoBase, url);
  return url;
}

// ---- Schemas ------------------------------------------------------------------------------------

std::string TMotorDFe::NomeServicoToNomeSchema(const std::string&) { return {}; }
std::string TMotorDFe::GetNomeModeloDFe() { return {}; }
// Inicializar passes this to the facade, so an override must answer without needing the facade or
// the configuration.
std::string TMotorDFe::GetNameSpaceURI() { return {}; }

std::string TMotorDFe::ExtrairVersaoSchema(const std::string& NomeArquivo) {
  const auto p = NomeArquivo.find(FPSeparadorVersaoSchema);
  // The version is the part between the separator and the extension: "procCTe_v4.00.xsd" gives
  // "4.00". A name without the separator has no version and gives an empty text.
  if (p == std::string::npos) return {};
  const auto ini = p + FPSeparadorVersaoSchema.size();
  const auto fim = qv::text::Minusculas(NomeArquivo).find(".xsd", ini);
  if (fim == std::string::npos) return NomeArquivo.size() > ini ? NomeArquivo.substr(ini, NomeArquivo.size() - 1 - ini) : "";
  return NomeArquivo.substr(ini, fim - ini);
}

std::string TMotorDFe::FormatarVersao(double Versao) { return Versao <= 0 ? std::string() : Versao2Casas(Versao); }

// Text that is not wholly a number gives 0, which LocalizarArquivoSchema takes as no version.
double TMotorDFe::StrToVersao(const std::string& Texto) {
  double v = 0;
  return LerNumero(Texto, v) ? v : 0;
}

void TMotorDFe::LocalizarArquivoSchema(const std::string& NomeSchema, double& Versao, std::string& ArqSchema) {
  // An empty name returns with both outputs untouched. Otherwise ArqSchema is emptied first and
  // stays so when nothing fits.
  if (NomeSchema.empty()) return;
  Inicializar();
  ArqSchema.clear();
  const std::string pasta = FConfiguracoes->Arquivos().PathSchemas();
  // The folder listing is cached and dropped only when the configured path changes, so a file
  // added to the same folder later is not seen while the list is in use.
  if (!FPathSchemas || *FPathSchemas != pasta) {
    FListaDeSchemas.clear();
    FPathSchemas = pasta;
  }
  if (FListaDeSchemas.empty()) {
    std::error_code ec;
    // The error_code forms keep a missing or unreadable folder from throwing a filesystem error;
    // it ends as an empty list and raises the engine's own exception below.
    for (fs::directory_iterator it(pasta, ec), fim; !ec && it != fim; it.increment(ec)) {
      std::string nome = it->path().filename().string();
      std::string minusculo = qv::text::Minusculas(nome);
      if (minusculo.ends_with(".xsd")) FListaDeSchemas.push_back({std::move(nome), std::move(minusculo)});
    }
    if (FListaDeSchemas.empty())
      throw EDFeException("Nenhum arquivo de Schema encontrado na pasta: \r\n" + pasta);
    // Directory order is unspecified. Sorting fixes which file wins when two names carry the same
    // version.
    std::sort(FListaDeSchemas.begin(), FListaDeSchemas.end(),
              [](const TArquivoSchema& a, const TArquivoSchema& b) { return a.nome < b.nome; });
  }
  // Version 0 asks for the unversioned name: "x" gives "x.xsd", while "x" at 4 gives
  // "x_v4.00.xsd".
  const std::string procurado =
      Versao != 0 ? NomeSchema + FPSeparadorVersaoSchema + FormatarVersao(Versao) + ".xsd" : NomeSchema + ".xsd";
  const std::string procuradoMin = qv::text::Minusculas(procurado);
  for (const auto& a : FListaDeSchemas)
    if (a.minusculo == procuradoMin) {
      // Folder and name are joined as they stand, so PathSchemas must end with its separator.
      ArqSchema = pasta + a.nome;
      return;
    }
  if (Versao <= 0) return;
  const std::string prefixo = qv::text::Minusculas(NomeSchema + FPSeparadorVersaoSchema);
  double melhor = 0;
  for (const auto& a : FListaDeSchemas) {
    if (!a.minusculo.starts_with(prefixo)) continue;
    const double v = StrToVersao(ExtrairVersaoSchema(a.nome));
    // Takes the newest file not above the request: asked for 4.00 with 3.10 and 5.00 present, 3.10
    // is chosen. The strict comparison keeps the first of two equal versions.
    if (v > 0 && v > melhor && v <= Versao) {
      melhor = v;
      ArqSchema = pasta + a.nome;
    }
  }
  // Tells the caller which version was chosen; 0, with ArqSchema empty, means none fitted.
  Versao = melhor;
}

// ---- Files, log, errors ---------------------------------------------------------------------------

bool TMotorDFe::Gravar(const std::string& NomeArquivo, const std::string& ConteudoXML, const std::string& aPath,
                      bool ConteudoEhUTF8) {
  try {
    const fs::path nome(NomeArquivo);
    std::string arquivo = nome.filename().string();
    if (arquivo.empty()) throw EDFeException("Nome de arquivo não informado");
    std::string pasta = nome.parent_path().string();
    // A folder inside the file name wins, then aPath, then the configured save folder, which is
    // consulted only when both others are empty.
    if (pasta.empty()) pasta = aPath;
    if (pasta.empty()) pasta = Configuracoes().Arquivos().PathSalvar();
    pasta = std::string(qv::text::Apara(pasta));
    if (!pasta.empty() && pasta.back() != '/') pasta += '/';

    std::string conteudo = ConteudoXML;
    // The marker is removed before the form of the text is judged, so that it cannot affect the
    // result.
    for (auto p = conteudo.find("<-><->"); p != std::string::npos; p = conteudo.find("<-><->", p))
      conteudo.erase(p, 6);
    // A file named for XML holds a document: nothing is kept of an empty text, and JSON, plain text or a
    // list of elements with no root go under the extension of what they are.
    const qv::text::FormaTexto forma = qv::text::FormaDoTexto(conteudo);
    // Whether the name stands for XML is found by asking what plain text would be called: a name
    // that would have to change is an XML name.
    const bool nomeXml = qv::text::NomeParaForma(arquivo, qv::text::FormaTexto::Texto) != arquivo;
    if (nomeXml && forma == qv::text::FormaTexto::Vazio) return true;  // an existing file stays as it was
    const std::string comoXml = arquivo;
    arquivo = qv::text::NomeParaForma(arquivo, forma);
    // An unchanged name keeps its content through PrepararConteudo. A changed one means the
    // content was not an XML document, so any declaration is dropped after the same Latin-1
    // conversion.
    if (arquivo == comoXml)
      conteudo = PrepararConteudo(std::move(conteudo), ConteudoEhUTF8);
    else
      conteudo = qv::text::SemDeclaracaoXml(!ConteudoEhUTF8 && !qv::data::utf8::Valid(conteudo)
                                                ? qv::text::Latin1ParaUtf8(conteudo)
                                                : conteudo);

    if (!pasta.empty()) fs::create_directories(pasta);
    try {
      qv::text::GravaArquivo(pasta + arquivo, conteudo);
    } catch (const qv::text::ErroGravacao& e) {
      throw dfe::EArquivo(e.what());
    }
    return true;
  } catch (const std::exception& e) {
    // This raises in the usual case; false is returned only when the log handler has marked the
    // error as handled.
    GerarException("Erro ao salvar.", &e);
    return false;
  }
}

bool TMotorDFe::FazerLog(const std::string& Msg) {
  // With no handler or an empty message the answer is false, which makes GerarException raise.
  bool tratado = false;
  if (!Msg.empty() && OnGerarLog) OnGerarLog(Msg, tratado);
  return tratado;
}

void TMotorDFe::GerarException(const std::string& Msg, const std::exception* E) {
  std::string texto = Msg;
  if (E) texto += "\r\n" + std::string(E->what());
  // The inner text is joined before the filter runs, so the log line and the exception carry the
  // same filtered text.
  texto = TextoSeguro(texto);
  if (!FazerLog("ERRO: " + texto)) throw EDFeException(texto);
}

void TMotorDFe::ConfereProcessado(const std::string& schema, const std::string& chave, const std::string& xml) {
  const std::string arquivo = Configuracoes().Arquivos().PathSchemas() + schema;
  std::error_code ec;
  // These failures are thrown directly and not through GerarException, so a log handler cannot
  // mark them as handled and let the file be kept.
  if (!std::filesystem::is_regular_file(arquivo, ec))
    throw EDFeException("O XML processado do documento " + chave + " não foi guardado como autorizado: o schema " +
                            schema + " não foi encontrado (" + arquivo + "), e sem ele o arquivo não é conferido.");
  std::string erro;
  if (!SSL().Validar(xml, arquivo, erro))
    throw EDFeException("O XML processado do documento " + chave + " não confere com o schema " + schema +
                            " e não foi guardado como autorizado: " + erro);
}

// ---- E-mail ---------------------------------------------------------------------------------------

void TMotorDFe::EnviarEmail(const std::string& sPara, const std::string& sAssunto,
                           const std::vector<std::string>* sMensagem, const std::vector<std::string>* sCC,
                           const std::vector<std::string>* Anexos, const std::string* StreamNFe,
                           const std::string& NomeArq, const std::vector<std::string>* sReplyTo,
                           const std::vector<std::string>* sBCC) {
  if (!FMAIL) throw EDFeException("Componente RIDoViza não associado");
  TRIDoViza& m = *FMAIL;
  m.Clear();
  m.AddAddress(sPara);
  m.SetSubject(sAssunto);
  if (sMensagem) {
    const std::string corpo = Juntar(*sMensagem);
    m.SetBody(corpo);
    m.SetAltBody(SemMarcacao(corpo));
  }
  // Attachments are cleared separately because Clear need not touch them: TRIDoVizaSmtp::Clear
  // leaves them in place, and a previous mail's files would go out again.
  m.ClearAttachments();
  if (StreamNFe) m.AddAttachment(*StreamNFe, NomeArq);
  if (Anexos)
    for (const auto& a : *Anexos) m.AddAttachmentFile(a);
  if (sCC)
    for (const auto& a : *sCC) m.AddCC(a);
  if (sBCC)
    for (const auto& a : *sBCC) m.AddBCC(a);
  if (sReplyTo)
    for (const auto& a : *sReplyTo) m.AddReplyTo(a);
  m.Send();
}

// ---- Configured time --------------------------------------------------------------------------------

namespace detail_motordfe {
// Turns an offset into signed minutes, the sign covering both parts: "-03:30" gives -(3 * 60 + 30)
// = -210. Text shorter than six characters gives 0, and a part that is not a number counts as 0.
int MinutosDoFuso(const std::string& fuso) {
  // "-03:00"
  if (fuso.size() < 6) return 0;
  const int sinal = fuso[0] == '-' ? -1 : 1;
  return sinal * (qv::text::LeInteiro<int>(fuso.substr(1, 2)).value_or(0) * 60 + qv::text::LeInteiro<int>(fuso.substr(4, 2)).value_or(0));
}
}  // namespace detail_motordfe

}  // namespace dfe

dfe::TDateTime DFeUtil::ObterDataHoraFusoConfigurado(TMotorDFe& AOwner) {
  const auto& ws = AOwner.Configuracoes().WebServices();
  const auto& conf = ws.TimeZoneConf;
  // System mode needs no state, so the UF is not checked on this path.
  if (conf.ModoDeteccao() == dfeAuxiliar::tzSistema) return dfe::Agora();
  dfeAuxiliar::ObterTimeZoneConf().Assign(conf);
  if (dfeConversao::UFtoCUF(ws.UF()) < 0) throw EDFeException("UF inválida: " + ws.UF());
  const int sistema = dfe::detail_motordfe::MinutosDoFuso(dfeAuxiliar::FusoHorarioSistema());
  const int configurado = dfe::detail_motordfe::MinutosDoFuso(dfeAuxiliar::FusoHorario(ws.UF(), conf));
  // A date-time counts days, so the difference in minutes is divided by 1440. With the system at
  // -03:00 and the state at -04:00 it is (-240 + 180) / 1440, one hour earlier.
  return dfe::Agora() + (configurado - sistema) / (24.0 * 60.0);
}
