/*
 * Drives a bank slip run from one engine object that owns the titles, the bank, the cedente and
 * the configuration, and borrows a printout and a mail component that must be associated first.
 * Printing, e-mail, web service and remittance calls all check the mandatory bank data before they
 * produce anything. A remittance is built as lines in the layout held by LayoutRemessa, encoded to
 * Windows-1252 and then written to a stream or a file. Reading a return goes the other way: bytes
 * become lines, the first line decides layout and bank, and the bank object interprets the rest.
 * The title list and LayoutRemessa are shared by both directions.
 */
#include "bankslips/MotorBoleto.h"

#include "bankslips/Banco.h"
#include "bankslips/BancoClass.h"
#include "bankslips/Campos.h"
#include "bankslips/Cedente.h"
#include "bankslips/Configuracoes.h"
#include "bankslips/WebService.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/Titulo.h"
#include "bankslips/BoletoFCClass.h"
#include "bankslips/Registro.h"
#include "bankslips/ws/BoletoWS.h"
#include "bankslips/ws/BoletoWSClass.h"
#include "engines/core/comp/RIDoViza.h"
#include "engines/core/DFeAuxiliar.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Texto.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <sstream>

namespace qv::boleto {

namespace {

namespace fs = std::filesystem;

const char* const kListaVazia = "Lista de Boletos está vazia";

// The values by which the bank and the company find a title and its payer: a part of one names another
// title or another address, so a layout's own field that cannot hold one whole refuses it.
std::vector<TValoresDigitados::Valor> ValoresDoTitulo(const TTitulo& t) {
  const TSacado& s = t.Sacado;
  const TSacadoAvalista& a = s.SacadoAvalista;
  return {{"Seu Número", t.SeuNumero},         {"Número do Documento", t.NumeroDocumento},
          {"CNPJ/CPF do pagador", s.CNPJCPF},  {"CEP do pagador", s.CEP},
          {"CNPJ/CPF do avalista", a.CNPJCPF}, {"CEP do avalista", a.CEP}};
}

// How a refusal of the remittance names a title: as every error of the bank classes does, else by its place.
std::string TituloDaRemessa(const TTitulo& t, const std::vector<std::unique_ptr<TTitulo>>& lista) {
  // The place is found by comparing addresses, so t must be an element of lista itself and not a
  // copy. With no usable identification, the third title is reported as "o 3º da lista".
  const std::string id = TBancoClass::IdentificaTitulo(&t);
  if (!qv::text::Apara(id).empty()) return id;
  const auto pos = std::find_if(lista.begin(), lista.end(), [&](const auto& p) { return p.get() == &t; });
  return "o " + std::to_string(pos - lista.begin() + 1) + "º da lista";
}

// The lines of a text, broken at CR LF, CR or LF; a break at the very end opens no line.
std::vector<std::string> Linhas(std::string_view texto) {
  // "A\r\nB\r\n" gives A and B, while "A\n\nB" gives A, an empty line and B: blank lines inside
  // the text are kept, so the sequence of records stays as it was in the file.
  std::vector<std::string> linhas;
  std::size_t i = 0;
  while (i < texto.size()) {
    const std::size_t fim = texto.find_first_of("\r\n", i);
    if (fim == std::string_view::npos) {
      linhas.emplace_back(texto.substr(i));
      break;
    }
    linhas.emplace_back(texto.substr(i, fim - i));
    i = fim + 1;
    // CR LF counts as one break. Without this extra step the LF would open an empty line after
    // each record.
    if (texto[fim] == '\r' && i < texto.size() && texto[i] == '\n') ++i;
  }
  return linhas;
}

}  // namespace

// The bank and the cedente receive a reference to this engine while it is still being constructed,
// so their constructors must not rely on members that are not initialised yet.
TMotorBoleto::TMotorBoleto(std::span<const TLinhaFabricaBanco> fabrica)
    : fBanco(std::make_unique<TBancoBoleto>(*this, fabrica)),
      fCedente(std::make_unique<TCedente>(*this)),
      fConfiguracoes(std::make_unique<TConfiguracoes>()),
      fConferenciaRemessa(std::make_unique<TConferenciaRemessa>()) {}

TMotorBoleto::~TMotorBoleto() {
  // The printout is not owned here and can outlive the engine, so its back pointer is cleared. One
  // that has since been attached to another engine is left alone.
  if (fBoletoFC && fBoletoFC->MotorBoleto() == this) fBoletoFC->SetMotorBoleto(nullptr);
}

// Common gate of every print and export call: it refuses a missing printout first, then an
// undefined bank (number 0) when imprimir is true, then missing mandatory data. The reference
// returned is therefore always to an associated printout.
TBoletoFCClass& TMotorBoleto::ChecarImpressao(bool imprimir) {
  if (!fBoletoFC) throw EBoletoException("Nenhum componente \"BoletoFC\" associado");
  if (imprimir && fBanco->Numero() == 0) throw EBoletoException("Banco não definido, impossível listar boleto");
  ChecarDadosObrigatorios();
  return *fBoletoFC;
}

namespace {

// The printout's single title for the length of one call, put back however it ends.
class ImprimeIndividual {
 public:
  // The old index is saved before the new one is set. The caller must name the object, since a
  // temporary would restore the index before the print call ran.
  ImprimeIndividual(TBoletoFCClass& fc, int indice) : fc_(fc), antes_(fc.IndiceImprimirIndividual) {
    fc.IndiceImprimirIndividual = indice;
  }
  // Running in the destructor, the restore also happens when the print call throws, so a failed
  // single print does not leave later full prints limited to one title.
  ~ImprimeIndividual() { fc_.IndiceImprimirIndividual = antes_; }
  // A copy would put the index back a second time, possibly over a value set in between.
  ImprimeIndividual(const ImprimeIndividual&) = delete;
  ImprimeIndividual& operator=(const ImprimeIndividual&) = delete;

 private:
  TBoletoFCClass& fc_;
  int antes_;
};

// "<b>Olá</b>" becomes "Olá". A '>' outside a tag is kept as text, a '<' always opens a tag, and
// entities are not decoded.
std::string SemMarcacao(const std::string& texto) {
  std::string out;
  bool tag = false;
  for (char c : texto) {
    if (c == '<') tag = true;
    else if (c == '>' && tag) tag = false;
    else if (!tag) out += c;
  }
  return out;
}

}  // namespace

void TMotorBoleto::Imprimir() { ChecarImpressao(true).Imprimir(); }

// The index travels through the printout's own state because its Imprimir takes no index; the
// guard limits that change to this call.
void TMotorBoleto::Imprimir(int AIndex) {
  TBoletoFCClass& fc = ChecarImpressao(true);
  ImprimeIndividual um(fc, AIndex);
  fc.Imprimir();
}

void TMotorBoleto::Imprimir(std::ostream& AStream) { ChecarImpressao(true).Imprimir(&AStream); }

void TMotorBoleto::Imprimir(int AIndex, std::ostream& AStream) {
  TBoletoFCClass& fc = ChecarImpressao(true);
  ImprimeIndividual um(fc, AIndex);
  fc.Imprimir(&AStream);
}

// The export calls pass false, so a bank number of 0 is not refused here, though the mandatory
// data is still checked. Their index goes as an argument and needs no guard.
std::string TMotorBoleto::GerarPDF() { return ChecarImpressao(false).GerarPDF(); }
std::string TMotorBoleto::GerarPDF(int AIndex) { return ChecarImpressao(false).GerarPDF(AIndex); }
void TMotorBoleto::GerarPDF(std::ostream& AStream) { ChecarImpressao(false).GerarPDF(&AStream); }
void TMotorBoleto::GerarPDF(int AIndex, std::ostream& AStream) { ChecarImpressao(false).GerarPDF(AIndex, &AStream); }
void TMotorBoleto::GerarHTML() { ChecarImpressao(false).GerarHTML(); }
void TMotorBoleto::GerarJPG() { ChecarImpressao(false).GerarJPG(); }

bool TMotorBoleto::Enviar() { return Enviar(ParesWS()); }

bool TMotorBoleto::Enviar(std::span<const TLinhaParWS> pares) {
  // Only a query may run with no titles, because it asks the bank for them instead of sending any.
  if (fListadeBoletos.empty() && fConfiguracoes->WebService.Operacao != TOperacao::tpConsulta)
    throw EBoletoException("Lista de Boletos está vazia");
  ChecarDadosObrigatorios();
  // Declared outside the try so that the handler can still read the bank's answer from it.
  TBoletoWS ws(*this, pares);
  // Results of an earlier call are dropped before sending, so after a failure the list does not
  // show old answers as if they were new.
  ListaConsultaRetornoWeb.clear();
  try {
    return ws.Enviar();
  } catch (const EBoletoException& e) {
    const TRetornoEnvioClass& r = ws.RetornoBanco();
    // With code 0 and a blank message the bank said nothing, so the text of the exception is the
    // only explanation there is. In any other case the bank's code and message replace it.
    if (r.CodRetorno == 0 && qv::text::Apara(r.Msg).empty()) throw EBoletoException(std::string("Erro: ") + e.what());
    throw EBoletoException("Erro: " + std::to_string(r.CodRetorno) + "\r\n" + r.Msg + "\r\n");
  }
}

std::vector<std::string> TMotorBoleto::SepararDestinatarios(std::string_view sPara) {
  // One separator holds for the whole text: a ';' anywhere, even inside quotes, makes commas
  // ordinary characters. "ana; bia,caio" gives "ana" and "bia,caio", while "ana,bia" gives two
  // names.
  const char sep = sPara.find(';') != std::string_view::npos ? ';' : ',';
  std::vector<std::string> partes;
  std::string atual;
  bool aspas = false, inicio = true;
  for (char c : sPara) {
    // Spaces ahead of a piece are skipped before a quote can open; the flag falls at the first
    // other character.
    if (inicio && c == ' ' && !aspas) continue;
    inicio = false;
    // Quotes only switch the separator off and are not copied: with ';' as separator, "\"Silva;
    // Ana\"; bia" gives "Silva; Ana" and "bia".
    if (c == '"') {
      aspas = !aspas;
    } else if (c == sep && !aspas) {
      partes.push_back(std::string(qv::text::Apara(atual)));
      atual.clear();
      inicio = true;
    } else {
      atual += c;
    }
  }
  // The last piece has no separator after it and is added here. An empty text gives no pieces, but
  // "ana;" gives "ana" and an empty one, which the caller has to skip.
  if (!atual.empty() || !partes.empty()) partes.push_back(std::string(qv::text::Apara(atual)));
  return partes;
}

void TMotorBoleto::EnviarEmail(const std::string& sPara, const std::string& sAssunto,
                              const std::vector<std::string>* sMensagem, bool EnviaPDF,
                              const std::vector<std::string>* sCC, const std::vector<std::string>* Anexos) {
  if (!fMAIL) throw EBoletoException("Componente RIDoViza não associado");
  dfe::TRIDoViza& mail = *fMAIL;
  // Checked before the mail component is touched, so a refusal here leaves its contents as they
  // were.
  TBoletoFCClass& fc = ChecarImpressao(false);
  // The component is reused between messages, so recipients and text of the previous one must go
  // before new ones are added.
  mail.Clear();
  // An empty piece (a separator at the end) names nobody: the server would refuse the whole message.
  for (const std::string& para : SepararDestinatarios(sPara))
    if (!para.empty()) mail.AddAddress(para);
  mail.SetSubject(sAssunto);
  if (sMensagem) {
    std::string corpo;
    for (const std::string& linha : *sMensagem) corpo += linha + "\r\n";
    // The marked-up body is set only for an HTML message, while the plain alternative is set
    // whenever a text is given. With no text at all neither is set.
    if (mail.IsHTML()) mail.SetBody(corpo);
    mail.SetAltBody(SemMarcacao(corpo));
  }
  mail.ClearAttachments();
  // Attachments are shown under the bare file name, so the folders of this machine do not appear
  // in the message.
  auto nomeSemPasta = [](const std::string& arquivo) { return std::filesystem::path(arquivo).filename().string(); };
  if (EnviaPDF) {
    // The file has to exist before it is attached. The name is read after generation and must
    // match what was produced: a negative index means one file for the whole list, zero or more
    // means the separate file of that title.
    fc.GerarPDF();
    const std::string arquivo = fc.IndiceImprimirIndividual < 0
                                    ? fc.NomeArquivo()
                                    : fc.NomeArquivoPDFIndividual(fc.NomeArquivo(), fc.IndiceImprimirIndividual);
    mail.AddAttachmentFile(arquivo, nomeSemPasta(arquivo), true);
  } else {
    fc.GerarHTML();
    mail.AddAttachmentFile(fc.NomeArquivo(), nomeSemPasta(fc.NomeArquivo()), true);
  }
  // Copies are taken one per entry exactly as given; unlike sPara they are neither split nor
  // filtered for empty entries.
  if (sCC)
    for (const std::string& cc : *sCC) mail.AddCC(cc);
  if (Anexos)
    for (const std::string& anexo : *Anexos) mail.AddAttachmentFile(anexo, nomeSemPasta(anexo), true);
  mail.Send();
}

// Nothing is returned or read here, so a check can refuse only by throwing, and the first one to
// do so hides those after it.
void TMotorBoleto::ChecarDadosObrigatorios() {
  TBancoClass& b = fBanco->BancoClass();
  b.EhObrigatorioNomeBeneficiario();
  b.EhObrigatorioConta();
  b.EhObrigatorioContaDV();
  b.EhObrigatorioAgencia();
  b.EhObrigatorioAgenciaDV();
}

std::vector<std::string> TMotorBoleto::GerarLinhasRemessa(int NumeroRemessa) {
  if (fListadeBoletos.empty()) throw EBoletoException(kListaVazia);
  ChecarDadosObrigatorios();
  TBancoBoleto& b = *fBanco;
  *fConferenciaRemessa = {};
  // Must exist before the first record is generated: what it holds at the end is taken by Tira and
  // compared with the lines by ConfereRemessa. The stored result is reset just above, so a
  // remittance that fails does not leave the previous one's result behind.
  TRegistrosEscritos escritos;
  std::vector<std::string> linhas;
  // The titles that would leave no record in the file: a file short of titles asked for is refused, naming them.
  std::vector<std::string> deFora;
  // Whatever record a layout writes them in, the generic rows or a bank's own, a title's key that does not
  // fit is refused naming it, never cut.
  if (LayoutRemessa == TLayoutRemessa::c240) {
    linhas.push_back(b.GerarRegistroHeader240(NumeroRemessa));
    for (const auto& t : fListadeBoletos) {
      // Never used by name, but it has to stay alive while the title's records are generated, and
      // it ends with each turn so that one title's values do not reach the next. A nameless
      // temporary would be gone before the next statement.
      const TValoresDigitados titulo(ValoresDoTitulo(*t));
      std::string registros = b.GerarRegistroTransacao240(*t);
      if (registros.empty())
        deFora.push_back(TituloDaRemessa(*t, fListadeBoletos));
      else
        linhas.push_back(std::move(registros));
    }
    // The trailer is given all the lines gathered so far, so it must come after the last title.
    linhas.push_back(b.GerarRegistroTrailler240(linhas));
  } else {
    b.GerarRegistroHeader400(NumeroRemessa, linhas);
    for (const auto& t : fListadeBoletos) {
      const TValoresDigitados titulo(ValoresDoTitulo(*t));
      // In this layout the bank appends straight to linhas and returns nothing, so a title that
      // left no record is recognised by the size not having grown.
      const std::size_t antes = linhas.size();
      b.GerarRegistroTransacao400(*t, linhas);
      if (linhas.size() == antes) deFora.push_back(TituloDaRemessa(*t, fListadeBoletos));
    }
    b.GerarRegistroTrailler400(linhas);
  }
  // Refused only after the whole list was walked, so the message names every title left out at
  // once, for example 2 of 5, instead of one per attempt.
  if (!deFora.empty()) {
    std::string nomes;
    for (const std::string& n : deFora) nomes += (nomes.empty() ? "" : ", ") + n;
    throw EBoletoException("A remessa deixaria de fora " + std::to_string(deFora.size()) + " de " +
                               std::to_string(fListadeBoletos.size()) + " título(s): " + nomes +
                               ". Nenhum arquivo foi gerado.");
  }
  *fConferenciaRemessa = ConfereRemessa(linhas, escritos.Tira());
  return linhas;
}

std::string TMotorBoleto::GerarRemessaStream(int NumeroRemessa, std::ostream& saida) {
  if (fListadeBoletos.empty()) throw EBoletoException(kListaVazia);
  ChecarDadosObrigatorios();
  // The bank's preparation runs before the file name is worked out and before any record is
  // generated; keep this order, as both later steps may depend on what it sets.
  fBanco->AntesDaRemessa(NumeroRemessa);
  const std::string caminho = fBanco->CalcularNomeArquivoRemessa();
  std::string texto;
  // The lines are complete before anything reaches saida, so an error while generating them leaves
  // the stream untouched.
  for (const std::string& linha : GerarLinhasRemessa(NumeroRemessa)) {
    texto += linha;
    texto += "\r\n";
  }
  // Columns are counted in bytes: "ç" takes two in UTF-8 and one in Windows-1252, so without the
  // conversion every field after an accented letter would be shifted.
  const std::string bytes = qv::text::Utf8ParaWindows1252(texto);
  saida.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // The path is only calculated here; writing a file there is up to the caller.
  return caminho;
}

std::string TMotorBoleto::GerarRemessa(int NumeroRemessa) {
  if (fListadeBoletos.empty()) throw EBoletoException(kListaVazia);
  ChecarDadosObrigatorios();
  std::error_code erro;
  // A failure to create the folder is not reported by itself: the test that follows decides, and
  // it also catches a path that exists but is not a folder.
  if (!DirArqRemessa.empty()) fs::create_directories(DirArqRemessa, erro);
  if (DirArqRemessa.empty() || !fs::is_directory(DirArqRemessa, erro))
    throw EBoletoException("Diretório inválido:\r\n" + DirArqRemessa);
  // The remittance is built in memory first, so one that is refused creates no file and leaves an
  // existing one as it was.
  std::ostringstream bytes;
  const std::string caminho = GerarRemessaStream(NumeroRemessa, bytes);
  // An empty name goes back to the caller with nothing written to disk.
  if (caminho.empty()) return caminho;
  // Written whole beside its place and renamed over it: a reader never meets half a remittance.
  try {
    qv::text::GravaArquivo(caminho, bytes.str());
  } catch (const qv::text::ErroGravacao& e) {
    throw EBoletoException(e.what());
  }
  return caminho;
}

void TMotorBoleto::LerRetorno() {
  // Cleared before any check, so even a failed read leaves no titles from an earlier run.
  fListadeBoletos.clear();
  if (NomeArqRetorno.empty()) throw EBoletoException("NomeArqRetorno deve ser informado.");
  std::error_code erro;
  fs::path arquivo(NomeArqRetorno);
  // The name is tried as given first, and only then inside DirArqRetorno. If it is already
  // absolute, the join yields the same path again.
  if (!fs::is_regular_file(arquivo, erro)) arquivo = fs::path(DirArqRetorno) / NomeArqRetorno;
  if (!fs::is_regular_file(arquivo, erro))
    throw EBoletoException("Arquivo não encontrado:\r\n" + arquivo.string());
  std::optional<std::string> lido;
  try {
    lido = qv::text::LeArquivo(arquivo, kRetornoMaximo, "um arquivo de retorno");
  } catch (const qv::text::ArquivoGrandeDemais& e) {
    throw EBoletoException(e.what());
  }
  // An empty result means the file could not be read, which is kept apart from a file that was
  // read and has no content.
  if (!lido) throw EBoletoException("Não foi possível ler o arquivo de retorno:\r\n" + arquivo.string());
  const std::string& conteudo = *lido;
  // A change in size means a byte order mark was removed, and that mark is the only sign taken for
  // UTF-8. Content without it is passed on as it is, taken to be in a single-byte encoding
  // already.
  const std::string sem = std::string(qv::text::SemBom(conteudo));
  // The readers count columns in bytes: a UTF-8 file is brought to Windows-1252 like every other.
  LerLinhasRetorno(Linhas(sem.size() != conteudo.size() ? qv::text::Utf8ParaWindows1252(sem) : sem),
                   arquivo.string());
}

void TMotorBoleto::LerRetorno(std::string_view conteudo) {
  fListadeBoletos.clear();
  // The same limit as for files, checked before the content is copied. The shift by 20 turns bytes
  // into MiB for the message.
  if (conteudo.size() > kRetornoMaximo)
    throw EBoletoException("O retorno tem mais de " + std::to_string(kRetornoMaximo >> 20) +
                           " MiB, o máximo que se lê de um arquivo de retorno.");
  const std::string_view sem = qv::text::SemBom(conteudo);
  // There is no file behind this content, so the name that starts or fills the error messages is
  // empty.
  LerLinhasRetorno(Linhas(sem.size() != conteudo.size() ? qv::text::Utf8ParaWindows1252(sem) : std::string(sem)),
                   {});
}

void TMotorBoleto::LerLinhasRetorno(std::vector<std::string> linhas, const std::string& arquivo) {
  // What follows the trailer at the end of a file copied by old tools: blank lines and the DOS end-of-file mark.
  while (!linhas.empty() && linhas.back().find_first_not_of(" \t\x1a") == std::string::npos) linhas.pop_back();
  if (linhas.empty())
    throw EBoletoException("O Arquivo de Retorno:\r\n" + arquivo + "\r\nestá vazio.\r\n Não há dados para processar");
  // Only the first line is measured, and its length in bytes picks the layout. The length test
  // also makes the fixed positions read below valid.
  const std::string& primeira = linhas.front();
  std::string banco;
  if (primeira.size() == 240) {
    // Index 142 is column 143, which must hold '2' for a return file; the bank code is in columns
    // 1 to 3.
    if (primeira[142] != '2')
      throw EBoletoException(arquivo + "\r\nNão é um arquivo de Retorno de cobrança com layout CNAB240");
    banco = primeira.substr(0, 3);
    LayoutRemessa = TLayoutRemessa::c240;
  } else if (primeira.size() == 400) {
    if (primeira.compare(0, 9, "02RETORNO") != 0)
      throw EBoletoException(arquivo + "\r\nNão é um arquivo de Retorno de cobrança com layout CNAB400");
    // Columns 77 to 79 of this header hold the bank code.
    banco = primeira.substr(76, 3);
    LayoutRemessa = TLayoutRemessa::c400;
  } else {
    throw EBoletoException(arquivo + "\r\nNão é um arquivo de Retorno de cobrança CNAB240 ou CNAB400");
  }
  // Codes are compared as three-digit text, so bank 1 matches "001". A file from the correspondent
  // bank is accepted as the cedente's own.
  if (banco != dfeAuxiliar::PreencherZeros(fBanco->Numero(), 3) &&
      banco != dfeAuxiliar::PreencherZeros(fBanco->NumeroCorrespondente(), 3)) {
    if (!LeCedenteRetorno) throw EBoletoException("Arquivo de retorno de banco diferente do Cedente");
    // With LeCedenteRetorno on, the file decides the bank, and the engine keeps that bank
    // afterwards. A code that is not a number is looked up as 0.
    const auto n = NumeroDoTexto(banco);
    fBanco->SetTipoCobranca(GetTipoCobranca(n ? static_cast<int>(*n) : 0));
  }
  // LayoutRemessa was set from the file above, so a remittance generated after this read uses the
  // same layout unless it is changed.
  if (LayoutRemessa == TLayoutRemessa::c240)
    fBanco->LerRetorno240(linhas);
  else
    fBanco->LerRetorno400(linhas);
}

namespace {

using qv::data::Date;

std::string Reais(qv::data::Currency v) { return "R$ " + v.Formata(2); }

// Tells the kinds whose stored value is a rate from those that hold an amount of money.
bool Percentual(TTipoDesconto tipo) {
  return tipo == TTipoDesconto::tdPercentualAteDataInformada ||
         tipo == TTipoDesconto::tdPercentualSobreValorNominalDiaCorrido ||
         tipo == TTipoDesconto::tdPercentualSobreValorNominalDiaUtil;
}

}  // namespace

void TMotorBoleto::AdicionarMensagensPadroes(const TTitulo& titulo, std::vector<std::string>& linhas) const {
  using qv::data::Currency;
  // Lines are appended to whatever the caller already has, and nothing is added when the standard
  // messages are turned off.
  if (!ImprimirMensagemPadrao) return;
  const Date vencimento = titulo.Vencimento();
  const auto instrucao = [&](const char* no, const char* em, Date data, TTipoDiasIntrucao tipo, int dias) {
    if (data.IsZero()) return;
    // Working days are printed from the count given, at least 1. Running days ignore that count
    // and come from the dates: due on the 10th with protest on the 15th gives "Protestar em 5 dias
    // corridos após o vencimento".
    if (tipo == TTipoDiasIntrucao::diUteis)
      linhas.push_back(std::string(no) + std::to_string(dias < 1 ? 1 : dias) + "º dia útil após o vencimento");
    else
      linhas.push_back(std::string(em) + std::to_string(data.Serial() - vencimento.Serial()) +
                       " dias corridos após o vencimento");
  };
  instrucao("Protestar no ", "Protestar em ", titulo.DataProtesto(), titulo.TipoDiasProtesto(), titulo.DiasDeProtesto());
  instrucao("Negativar no ", "Negativar em ", titulo.DataNegativacao(), titulo.TipoDiasNegativacao(),
            titulo.DiasDeNegativacao());
  if (titulo.ValorAbatimento.Raw() != 0)
    linhas.push_back("Conceder abatimento de " + Reais(titulo.ValorAbatimento) +
                     (titulo.DataAbatimento.IsZero() ? std::string()
                                                     : " para pagamento até " + titulo.DataAbatimento.ToString()));
  const auto desconto = [&](TTipoDesconto tipo, Date data, Currency valor) {
    if (valor.Raw() == 0) return;
    // A percentage kind holds the rate, and the line shows it as one.
    const std::string v = Percentual(tipo) ? valor.Formata(2) + "%" : Reais(valor);
    // Stays empty without a date, since these words make sense only with a day to pay by.
    const std::string ate = data.IsZero() ? std::string() : "Conceder desconto de " + v + " para pagamento até " +
                                                                data.ToString();
    std::string linha;
    switch (tipo) {
      case TTipoDesconto::tdNaoConcederDesconto:
        // A discount value can come with this kind too: a date then makes it a discount up to that
        // day, and a positive value without one is worded as a discount per running day.
        linha = !data.IsZero() ? ate
                : valor.Raw() > 0 ? "Conceder desconto de " + v + " por dia de antecipação corrido."
                                  : std::string();
        break;
      case TTipoDesconto::tdValorFixoAteDataInformada:
      case TTipoDesconto::tdPercentualAteDataInformada:
        linha = ate;
        break;
      case TTipoDesconto::tdValorAntecipacaoDiaCorrido:
      case TTipoDesconto::tdPercentualSobreValorNominalDiaCorrido:
        linha = "Conceder desconto de " + v + " por dia de antecipação corrido.";
        break;
      case TTipoDesconto::tdValorAntecipacaoDiaUtil:
      case TTipoDesconto::tdPercentualSobreValorNominalDiaUtil:
        linha = "Conceder desconto de " + v + " por dia de antecipação útil.";
        break;
      case TTipoDesconto::tdCancelamentoDesconto:
        break;
    }
    // Runs for every discount with a value other than zero, so a kind that builds no words, such
    // as the cancellation, adds a blank line.
    linhas.push_back(linha);
  };
  desconto(titulo.TipoDesconto, titulo.DataDesconto, titulo.ValorDesconto);
  desconto(titulo.TipoDesconto2, titulo.DataDesconto2, titulo.ValorDesconto2);
  desconto(titulo.TipoDesconto3, titulo.DataDesconto3, titulo.ValorDesconto3);
  if (titulo.ValorMoraJuros != 0) {
    std::string taxa;
    switch (titulo.CodigoMoraJuros) {
      case TCodigoJuros::cjValorDia: taxa = Reais(Currency::FromDouble(titulo.ValorMoraJuros)) + " por dia"; break;
      case TCodigoJuros::cjTaxaMensal: taxa = DecimalVirgula(titulo.ValorMoraJuros) + "% ao mês"; break;
      case TCodigoJuros::cjValorMensal: taxa = Reais(Currency::FromDouble(titulo.ValorMoraJuros)) + " por mês"; break;
      case TCodigoJuros::cjTaxaDiaria: taxa = DecimalVirgula(titulo.ValorMoraJuros) + "% ao dia"; break;
      case TCodigoJuros::cjIsento: break;
    }
    // These mora codes override the wording chosen by the switch: the value is then read as a
    // monthly percentage whatever CodigoMoraJuros says.
    if (titulo.CodigoMora() == "2" || titulo.CodigoMora() == "B") taxa = DecimalVirgula(titulo.ValorMoraJuros) + "% ao mês";
    // Interest that starts on the due date itself is worded as "após o vencimento"; another date
    // is printed in full.
    const std::string inicio = titulo.DataMoraJuros.IsZero()        ? std::string()
                               : titulo.DataMoraJuros == vencimento ? std::string("após o vencimento")
                                                                    : "a partir de " + titulo.DataMoraJuros.ToString();
    linhas.push_back("Cobrar juros de " + taxa + " de atraso para pagamento " + inicio + ".");
  }
  if (titulo.PercentualMulta != 0) {
    // The printout shows money even when the fine is a percentage. Both raw values carry the
    // factor kEscala, so the divisor takes it out twice, and the 100 turns the percentage into a
    // fraction: 2% of 150,00 is 300 / 100 = 3,00. Widening to Int128 before the product leaves
    // room for both factors.
    const Currency multa =
        titulo.MultaValorFixo
            ? Currency::FromDouble(titulo.PercentualMulta)
            : Currency::ArredondaAbnt(qv::data::Int128(Currency::FromDouble(titulo.PercentualMulta).Raw()) *
                                          titulo.ValorDocumento().Raw(),
                                      qv::data::Int128(Currency::kEscala) * Currency::kEscala * 100);
    // A fine date is printed only when it is later than the due date; a missing or earlier one
    // falls back to "após o vencimento".
    const std::string inicio = !titulo.DataMulta.IsZero() && titulo.DataMulta > vencimento
                                   ? "a partir de " + titulo.DataMulta.ToString()
                                   : std::string("após o vencimento");
    linhas.push_back("Cobrar multa de R$" + multa.Formata(2) + " para pagamento " + inicio + ".");
  }
  if (!titulo.DataLimitePagto.IsZero()) {
    // Due on the 10th with a limit on the 25th gives 15 days. A limit on or before the due date
    // would give zero or a negative count, so it gets the fixed wording.
    linhas.push_back(titulo.DataLimitePagto > vencimento
                         ? "Não Receber após " + std::to_string(titulo.DataLimitePagto.Serial() - vencimento.Serial()) +
                               " dias"
                         : std::string("Não Receber após o Vencimento"));
  }
}

TOcorrenciasRemessa TMotorBoleto::GetOcorrenciasRemessa() {
  TOcorrenciasRemessa lista;
  // Relies on the values of TTipoOcorrencia running without gaps from 0 to
  // kQtdTiposOcorrenciaRemessa - 1; a new value must keep that, with the count raised to match.
  for (int i = 0; i < kQtdTiposOcorrenciaRemessa; ++i) {
    const auto tipo = static_cast<TTipoOcorrencia>(i);
    lista.push_back({tipo, std::string(DescricaoTipoOcorrenciaRemessa(tipo))});
  }
  return lista;
}

TTipoCobranca TMotorBoleto::GetTipoCobranca(int numeroBanco, std::string_view carteira) {
  return TipoCobrancaDoNumero(numeroBanco, carteira);
}

}  // namespace qv::boleto
