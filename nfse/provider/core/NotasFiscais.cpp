/*
 * Keeps a list of service notes and moves each one between its model and its XML texts through the
 * provider selected in the owning component. Reading fills the model and stores the text in the
 * slot for its kind, while generating goes the other way and rewrites the RPS text, which saving,
 * streaming and mailing create on demand when it is empty. List loads append a note first and then
 * let it read its own text; a batch is cut into pieces that take the same path. Notes and list
 * hold the component by reference, so it must outlive them, and they use its configuration,
 * printout and mail parts.
 */
#include "nfse/provider/core/NotasFiscais.h"

#include "engines/core/DFeDateTime.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"

#include <filesystem>
#include <string_view>

namespace nfse::provider {

namespace {

namespace fs = std::filesystem;

// An empty folder stays empty, so the joined name remains relative instead of starting at the
// root; "a/b" becomes "a/b/".
std::string ComBarra(std::string p) {
  if (!p.empty() && p.back() != '/') p += '/';
  return p;
}

// A number of the note's keys as the searches compare them: 0 when it is not one.
std::int64_t NumeroOuZero(const std::string& s, std::size_t maxDigitos) {
  const std::string_view t = qv::text::Apara(s);
  if (t.empty() || !qv::text::TodosDigitos(t)) return 0;
  // Leading zeros are skipped but the last digit is kept, so "000" still leaves "0" to parse. The
  // limit counts only the digits left: with 9 allowed, "0000000012" gives 12 and "1234567890"
  // gives 0.
  std::size_t i = 0;
  while (i + 1 < t.size() && t[i] == '0') ++i;
  if (t.size() - i > maxDigitos) return 0;
  return qv::text::LeInteiro<long long>(std::string(t.substr(i))).value_or(0);
}

// Gives exactly n characters: a short text is padded with zeros on the left, a long one keeps its
// beginning. With n = 5, "7" becomes "00007" and "123456" becomes "12345".
std::string Esquerda(const std::string& s, std::size_t n) {
  return s.size() >= n ? s.substr(0, n) : std::string(n - s.size(), '0') + s;
}

// A file's text: UTF-8 as it is, the Windows single-byte code page of older installations converted.
std::string TextoDoArquivo(const std::string& caminho) {
  const auto lido = qv::text::LeArquivo(caminho);
  if (!lido) throw ENFSeException("Arquivo: " + caminho + " não encontrado.");
  const std::string& t = *lido;
  return qv::text::Utf8Valido(t) ? t : qv::text::Windows1252ParaUtf8(t);
}

}  // namespace

// ---- TNotaFiscal --------------------------------------------------------------------------------------

TNotaFiscal::TNotaFiscal(TMotorNFSeX& AOwner) : FOwner(AOwner), FNFSe(std::make_unique<TNFSe>()) {}
TNotaFiscal::~TNotaFiscal() = default;

namespace {
// Turns a component without a provider into an exception before the null pointer can be
// dereferenced; reading and generating both go through here.
INFSeXProvider& ProvedorDe(TMotorNFSeX& c) {
  if (!c.Provider()) throw ENFSeException("Nenhum provedor selecionado");
  return *c.Provider();
}
}  // namespace

// The provider fills the model in place and reports the kind of text through `tipo`, which picks
// the one slot to overwrite; the other two keep what they held. `tipo` starts as txmlRPS, so a
// reader that leaves it alone stores into XmlRps. The slot is written whatever `ok` says.
bool TNotaFiscal::LerXML(const std::string& AXML) {
  auto& p = ProvedorDe(FOwner);
  TtpXML tipo = txmlRPS;
  std::string lido;
  const bool ok = p.LerXML(AXML, *FNFSe, tipo, lido);
  if (tipo == txmlNFSe)
    FXmlNfse = lido;
  else if (tipo == txmlEspelho)
    XmlEspelho = lido;
  else
    XmlRps = lido;
  return ok;
}

std::string TNotaFiscal::XmlNfse() const {
  // An empty text is returned empty, not as a lone declaration. The declaration goes on the
  // returned copy only; the stored text is not changed.
  if (FXmlNfse.empty() || qv::text::DeclaraUtf8(FXmlNfse)) return FXmlNfse;
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + FXmlNfse;
}

void TNotaFiscal::SetXmlNfse(const std::string& Value) {
  // Reading comes first because LerXML may itself write FXmlNfse; the assignment after it makes
  // the caller's exact text the one that stays.
  LerXML(Value);
  FXmlNfse = Value;
}

std::string TNotaFiscal::GerarXML() {
  auto& p = ProvedorDe(FOwner);
  // The writer fills locals, so if it throws, XmlRps and the alerts keep their earlier values.
  std::string xml, alertas;
  p.GerarXml(*FNFSe, xml, alertas);
  XmlRps = xml;
  FAlertas = alertas;
  return XmlRps;
}

std::string TNotaFiscal::CalcularNomeArquivoCompleto(const std::string& NomeArquivo, const std::string& PathArquivo) {
  std::string nome = NomeArquivo;
  if (nome.empty()) {
    const std::string id = FOwner.GetNumID(FNFSe.get());
    if (id.empty()) throw ENFSeException("ID Inválido. Impossível Salvar XML");
    nome = id + "-rps.xml";
  }
  std::string pasta = PathArquivo;
  if (pasta.empty()) {
    auto& arq = FOwner.Configuracoes().Arquivos();
    const auto& ident = FNFSe->Prestador.IdentificacaoPrestador;
    // The RPS issue date picks the folder when EmissaoPathNFSe is set, otherwise the current date
    // does.
    pasta = arq.GetPathRPS(ident.CpfCnpj, ident.InscricaoEstadual,
                           arq.EmissaoPathNFSe ? FNFSe->DataEmissaoRps : dfe::Agora());
  }
  return ComBarra(pasta) + nome;
}

bool TNotaFiscal::GravarXML(const std::string& NomeArquivo, const std::string& PathArquivo, TtpXML aTipo) {
  if (XmlRps.empty()) GerarXML();
  // Counts as XML when a '<' has a '>' somewhere after it: "<a>" does, "a > b" does not. Both
  // branches hand the result to Gravar.
  const auto lt = XmlRps.find('<');
  const bool ehXml = lt != std::string::npos && XmlRps.find('>', lt) != std::string::npos;
  if (aTipo == txmlNFSe) {
    if (NomeArquivo.empty())
      NomeArq = FOwner.GetNumID(FNFSe.get()) + "-nfse.xml";
    else
      NomeArq = fs::path(NomeArquivo).has_extension() ? NomeArquivo : NomeArquivo + ".xml";
    return FOwner.Gravar(NomeArq, XmlNfse(), PathArquivo, ehXml);
  }
  // Here the folder is already part of the name, so Gravar gets an empty path; the NFS-e branch
  // above passes name and folder apart.
  NomeArqRps = CalcularNomeArquivoCompleto(NomeArquivo, PathArquivo);
  return FOwner.Gravar(NomeArqRps, XmlRps, {}, ehXml);
}

std::string TNotaFiscal::GravarStream() {
  if (XmlRps.empty()) GerarXML();
  // A note without an NFS-e text takes over its RPS text, and keeps it: later XmlNfse calls return
  // it too.
  if (FXmlNfse.empty()) FXmlNfse = XmlRps;
  return XmlNfse();
}

// The printout belongs to the component, not to the note, so its provider and environment are set
// again before each print that comes through here.
void TNotaFiscal::PrepararImpressao() {
  auto* d = FOwner.DANFSE();
  if (!d) throw ENFSeException("Componente DANFSE não associado.");
  auto& conf = FOwner.Configuracoes();
  d->Provedor = conf.Geral().Provedor;
  d->Producao = conf.WebServices().AmbienteCodigo() == 1 ? snSim : snNao;
}

void TNotaFiscal::Imprimir() {
  PrepararImpressao();
  FOwner.DANFSE()->ImprimirDANFSe(FNFSe.get());
}

void TNotaFiscal::ImprimirPDF() {
  PrepararImpressao();
  FOwner.DANFSE()->ImprimirDANFSePDF(FNFSe.get());
}

std::string TNotaFiscal::ImprimirPDFStream() {
  auto* d = FOwner.DANFSE();
  if (!d) throw ENFSeException("Componente DANFSE não associado.");
  d->Provedor = FOwner.Configuracoes().Geral().Provedor;
  return d->ImprimirDANFSePDFStream(FNFSe.get());
}

void TNotaFiscal::EnviarEmail(const std::string& sPara, const std::string& sAssunto,
                              const std::vector<std::string>& sMensagem, bool EnviaPDF,
                              const std::vector<std::string>& sCC, const std::vector<std::string>& Anexos,
                              const std::vector<std::string>& sReplyTo, bool ManterPDFSalvo) {
  // Checked before anything else, so that no PDF is produced when there is nothing to mail it
  // with.
  if (!FOwner.MAIL()) throw ENFSeException("Componente RIDoViza não associado");
  std::vector<std::string> anexos = Anexos;
  const std::string xml = GravarStream();
  std::string pdf;
  // Removes the PDF on every way out, including an exception from the mail call, and not before
  // that call has ended. It refers to `pdf` instead of copying it, because the path is filled in
  // later; an empty path means no PDF was made. The error_code form keeps a failed removal from
  // throwing out of the destructor.
  struct ApagaPdf {
    const std::string& pdf;
    bool manter;
    ~ApagaPdf() {
      std::error_code e;
      if (!manter && !pdf.empty()) fs::remove(pdf, e);
    }
  } apaga{pdf, ManterPDFSalvo};
  if (EnviaPDF && FOwner.DANFSE()) {
    FOwner.DANFSE()->ImprimirDANFSePDF(FNFSe.get());
    pdf = FOwner.DANFSE()->ArquivoPDF();
    anexos.push_back(pdf);
  }
  FOwner.EnviarEmail(sPara, sAssunto, &sMensagem, &sCC, &anexos, &xml, FOwner.GetNumID(FNFSe.get()) + "-nfse.xml",
                     &sReplyTo, nullptr);
}

// ---- TNotasFiscais ------------------------------------------------------------------------------------

TNotasFiscais::TNotasFiscais(TMotorNFSeX& AOwner) : FOwner(AOwner) {}
TNotasFiscais::~TNotasFiscais() = default;

// The list owns the notes through pointers, so the returned reference stays valid while the vector
// grows, until the note itself is removed.
TNotaFiscal& TNotasFiscais::New() { return *FItens.emplace_back(std::make_unique<TNotaFiscal>(FOwner)); }

// A null pointer adds a blank note, so the list never holds a null entry through this call.
// Returns the new note's index.
int TNotasFiscais::Add(std::unique_ptr<TNotaFiscal> ANota) {
  FItens.push_back(ANota ? std::move(ANota) : std::make_unique<TNotaFiscal>(FOwner));
  return static_cast<int>(FItens.size()) - 1;
}

void TNotasFiscais::Insert(int Index, std::unique_ptr<TNotaFiscal> ANota) {
  // An index equal to the size is accepted and appends. The negative test must come before the
  // cast to an unsigned type.
  if (Index < 0 || static_cast<std::size_t>(Index) > FItens.size()) throw std::out_of_range("Índice fora da lista");
  FItens.insert(FItens.begin() + Index, ANota ? std::move(ANota) : std::make_unique<TNotaFiscal>(FOwner));
}

void TNotasFiscais::GerarNFSe() {
  for (auto& n : FItens) n->GerarXML();
}

void TNotasFiscais::Imprimir() {
  if (!FOwner.DANFSE()) throw ENFSeException("Componente DANFSE não associado.");
  FOwner.DANFSE()->ImprimirDANFSe(nullptr);
}

void TNotasFiscais::ImprimirPDF() {
  if (!FOwner.DANFSE()) throw ENFSeException("Componente DANFSE não associado.");
  FOwner.DANFSE()->ImprimirDANFSePDF(nullptr);
}

std::string TNotasFiscais::ImprimirPDFStream() {
  if (!FOwner.DANFSE()) throw ENFSeException("Componente DANFSE não associado.");
  return FOwner.DANFSE()->ImprimirDANFSePDFStream(nullptr);
}

TNotaFiscal* TNotasFiscais::FindByRps(const std::string& ANumRPS) {
  // Keys are compared as numbers, so "000123" finds a note numbered "123".
  const auto chave = NumeroOuZero(ANumRPS, 9);
  for (auto& n : FItens)
    if (NumeroOuZero(n->NFSe().IdentificacaoRps.Numero, 9) == chave) return n.get();
  return nullptr;
}

TNotaFiscal* TNotasFiscais::FindByNFSe(const std::string& ANumNFSe) {
  // 18 digits is the longest length whose every value fits a signed 64-bit integer.
  const auto chave = NumeroOuZero(ANumNFSe, 18);
  for (auto& n : FItens)
    if (NumeroOuZero(n->NFSe().Numero, 18) == chave) return n.get();
  return nullptr;
}

TNotaFiscal* TNotasFiscais::NotaRetornada(const std::string& ANumNFSe, const std::string& ANumRPS, bool Emissao) {
  // An empty number would have key 0 in FindByNFSe, the same as a note not numbered yet, and would
  // match it; hence the test first.
  if (!ANumNFSe.empty())
    if (TNotaFiscal* n = FindByNFSe(ANumNFSe)) return n;
  if (!ANumRPS.empty()) {
    TNotaFiscal* rps = FindByRps(ANumRPS);
    // Once an RPS number is given the search ends here, without falling back to the single-note
    // rule below.
    return rps && rps->NFSe().Numero.empty() ? rps : nullptr;
  }
  if (Emissao && FItens.size() == 1 && FItens[0]->NFSe().Numero.empty()) return FItens[0].get();
  return nullptr;
}

TNotaFiscal* TNotasFiscais::FindByCnpjCpfSerieRps(const std::string& CnpjCpf, const std::string& Serie,
                                                  const std::string& ANumRPS) {
  // The document by its digits: a CNPJ written with its mask is the same provider.
  const auto chaveDe = [](const std::string& doc, const std::string& serie, const std::string& numero) {
    // Fixed widths of 14, 5 and 15 keep the joined fields from running into each other: series "1"
    // with number "23" cannot equal series "12" with number "3". An 11-digit CPF gets three zeros
    // in front.
    return Esquerda(qv::text::SoDigitos(doc), 14) + Esquerda(serie, 5) + Esquerda(numero, 15);
  };
  const std::string chave = chaveDe(CnpjCpf, Serie, ANumRPS);
  for (auto& n : FItens) {
    const auto& nf = n->NFSe();
    if (chaveDe(nf.Prestador.IdentificacaoPrestador.CpfCnpj, nf.IdentificacaoRps.Serie, nf.IdentificacaoRps.Numero) ==
        chave)
      return n.get();
  }
  return nullptr;
}

bool TNotasFiscais::LoadFromString(const std::string& AXMLString, bool AGerarNFSe) {
  // The note joins the list before its text is read, so callers that must name the new notes
  // remember the list's size beforehand.
  auto& n = New();
  const bool ok = n.LerXML(AXMLString);
  if (AGerarNFSe) n.GerarXML();
  return ok;
}

bool TNotasFiscais::LoadFromFile(const std::string& CaminhoArquivo, bool AGerarNFSe) {
  const std::size_t antes = FItens.size();
  const bool ok = LoadFromString(TextoDoArquivo(CaminhoArquivo), AGerarNFSe);
  if (ok) {
    // The file name decides which name field is filled; only notes from index `antes` on, those
    // added by this call, are touched.
    const bool rps = CaminhoArquivo.find("-rps.xml") != std::string::npos;
    for (std::size_t i = antes; i < FItens.size(); ++i) (rps ? FItens[i]->NomeArqRps : FItens[i]->NomeArq) = CaminhoArquivo;
  }
  return ok;
}

bool TNotasFiscais::LoadFromLoteNfse(const std::string& CaminhoArquivo) {
  std::error_code ec;
  // The argument may be a whole XML text; with the error_code form, one that cannot be a path
  // gives false instead of an exception.
  const bool arquivo = fs::is_regular_file(CaminhoArquivo, ec);
  std::string texto = arquivo ? TextoDoArquivo(CaminhoArquivo) : CaminhoArquivo;
  // The searches below want a bare opening tag, so "<Nfse" carrying just one of these declarations
  // becomes "<Nfse>" and can be found.
  for (const std::string_view decl : {" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"",
                                      " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\""})
    qv::text::TrocaTodos(texto, decl, "");
  static constexpr std::string_view kNotas[] = {"CompNfse", "ComplNfse", "NFS-e", "Nfse", "nfse", "Nota", "NFe",
                                                "tbnfd", "nfs", "nfeRpsNotaFiscal", "notasFiscais", "notaFiscal",
                                                "NOTA", "NOTA_FISCAL", "tcCompNfse"};
  // Drops everything before the first note, such as a batch header. The order of kNotas decides,
  // not the position in the text; when no bare tag is found the text stays whole.
  for (const auto nome : kNotas) {
    const auto p = texto.find("<" + std::string(nome) + ">");
    if (p != std::string::npos) {
      texto.erase(0, p);
      break;
    }
  }
  const std::size_t antes = FItens.size();
  bool ok = false;
  // A cursor walks the text: cutting the rest off at each note would copy the batch once per note.
  std::size_t inicio = 0;
  while (inicio < texto.size()) {
    std::size_t fim = std::string::npos;
    // The same order finds the end: in "<CompNfse><Nfse>…</Nfse></CompNfse>" the wrapper is listed
    // before "Nfse", so the piece runs to "</CompNfse>" and not to the inner closing tag.
    for (const auto nome : kNotas) {
      const std::string fecha = "</" + std::string(nome) + ">";
      const auto p = texto.find(fecha, inicio);
      if (p != std::string::npos) {
        fim = p + fecha.size();
        break;
      }
    }
    // Whatever follows the last note, such as the batch's own closing tag, holds no listed closing
    // tag and ends the walk.
    if (fim == std::string::npos) break;
    ok = LoadFromString(texto.substr(inicio, fim - inicio), false);
    inicio = texto.find_first_not_of(" \t\r\n", fim);
    if (inicio == std::string::npos) break;
  }
  if (ok) {
    const bool rps = CaminhoArquivo.find("-rps.xml") != std::string::npos;
    for (std::size_t i = antes; i < FItens.size(); ++i) {
      auto& n = *FItens[i];
      if (rps)
        n.NomeArqRps = CaminhoArquivo;
      else
        n.NomeArq = arquivo ? CaminhoArquivo : FOwner.GetNumID(&n.NFSe()) + "-nfse.xml";
    }
  }
  return ok;
}

bool TNotasFiscais::GravarXML(const std::string& PathNomeArquivo) {
  const fs::path p(PathNomeArquivo);
  bool ok = true;
  // Stops at the first note that fails; those before it are already saved. With an empty path each
  // note gets a name from its own identifier, and an empty list answers true.
  for (std::size_t i = 0; i < FItens.size() && ok; ++i)
    ok = FItens[i]->GravarXML(p.filename().string(), p.parent_path().string(), txmlNFSe);
  return ok;
}

}  // namespace nfse::provider
