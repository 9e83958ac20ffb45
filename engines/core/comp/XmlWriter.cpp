/*
 * Turns typed values into detached XML elements and collects alerts about values that break size
 * or format limits. AdicionarCampo formats the value as text, measures it, records any alert and
 * then builds the element through CriarElemento; the document field for CNPJ or CPF chooses its
 * tag by length and follows the same path. An alert does not stop an element from being built, so
 * a caller has to look at ListaDeAlertas as well as at the returned node. The returned nodes
 * belong to the caller until attached.
 */
#include "engines/core/comp/XmlWriter.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeException.h"
#include "engines/core/DFeUtil.h"
#include "platform/text/Documentos.h"
#include "platform/text/Texto.h"

#include <fstream>

namespace dfe {

using namespace XmlBase;

namespace detail_xmlwriter {

const std::string kSemValor = "Nenhum valor informado";
const std::string kMenor = "Tamanho menor que o mínimo permitido";
const std::string kMaior = "Tamanho maior que o máximo permitido";
const std::string kInvalido = "Conteúdo inválido";

// Characters, not bytes: a UTF-8 letter counts once.
int Comprimento(const std::string& s) {
  int n = 0;
  // UTF-8 continuation bytes look like 10xxxxxx and are skipped: "ção" has 5 bytes and counts 3.
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// Only lengthens: text already at or above the minimum comes back unchanged, never cut.
std::string PadEsquerda(std::string s, int minimo) {
  while (Comprimento(s) < minimo) s.insert(s.begin(), '0');
  return s;
}

// The filter of the text writer less the escaping, which the tree's serialiser does.
std::string Filtrar(const std::string& texto, const TDFeXmlWriterOptions& o) {
  std::string s = o.RetirarAcentos ? qv::text::RetirarAcentos(texto) : texto;
  std::string r;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r' || s[i] == '\n') {
      // A CR LF pair is one break, so with the default QuebraLinha "a\r\nb" becomes "a;b" and not
      // "a;;b".
      if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
      r += o.QuebraLinha;
      continue;
    }
    // Compares with the output built so far, so a run of spaces of any length shrinks to one.
    if (o.RetirarEspacos && s[i] == ' ' && !r.empty() && r.back() == ' ') continue;
    r += s[i];
  }
  return std::string(qv::text::Apara(r));
}

}  // namespace detail_xmlwriter

using namespace detail_xmlwriter;

TXmlWriter::TXmlWriter() : FDocument(std::make_unique<TXmlDocument>()) {
  FDocument->SaveOptions = soNoDecl | soNoEmpty;
}

TXmlWriter::~TXmlWriter() = default;

TDFeXmlWriterOptions& TXmlWriter::Opcoes() {
  // Creation waits for the first use because CriarOpcoes is pure virtual and cannot be dispatched
  // to the derived class from this constructor.
  if (!FOpcoes) FOpcoes = CriarOpcoes();
  return *FOpcoes;
}

std::unique_ptr<TXmlNode> TXmlWriter::CriarElemento(const std::string& AName, const std::string& ANamespace,
                                                            const std::string& APrefix) {
  return FDocument->CreateElement(PrefixoPadrao.empty() ? AName : PrefixoPadrao + ":" + AName, ANamespace, APrefix);
}

void TXmlWriter::AdicionarAlerta(const std::string& ID, const std::string& TAG, const std::string& Descricao,
                                     const std::string& Alerta) {
  // Blank text means there is nothing to report, which lets AdicionarCampo call this
  // unconditionally.
  if (qv::text::Apara(Alerta).empty()) return;
  std::string s = Opcoes().FormatoAlerta;
  qv::text::TrocaTodos(s, "%TAG%", TAG);
  qv::text::TrocaTodos(s, "%ID%", ID);
  qv::text::TrocaTodos(s, "%MSG%", Alerta);
  qv::text::TrocaTodos(s, "%DESCRICAO%", std::string(qv::text::Apara(Descricao)));
  // This layer keeps no tag path: the placeholder goes.
  qv::text::TrocaTodos(s, "%TAGNIVEL%", "");
  ListaDeAlertas.push_back(s);
}

std::unique_ptr<TXmlNode> TXmlWriter::AdicionarCampo(TTipoCampo Tipo, const std::string& AID,
                                                             const std::string& ATAG, std::int16_t min,
                                                             std::int16_t max, std::int16_t ocorrencias,
                                                             const dfe::Variant& valor, const std::string& Descricao,
                                                             bool ParseTextoXML, const std::string& AAtributo) {
  using enum TTipoCampo;
  // A negative count switches the field off before any check, so it leaves no alert either.
  if (ocorrencias < 0) return nullptr;
  const std::string ID = std::string(qv::text::Apara(AID));
  const std::string TAG = std::string(qv::text::Apara(ATAG));
  const std::string Atributo = std::string(qv::text::Apara(AAtributo));
  auto& o = Opcoes();
  // Working copies: the decimal case widens them, while the missing-value test further down still
  // needs the original min.
  int minimo = min, maximo = max;
  std::string texto;
  bool vazio = false;

  static constexpr int kCasas[] = {2, 3, 4, 5, 6, 7, 8, 10};
  switch (Tipo) {
    case tcStr:
      texto = std::string(qv::text::Apara(dfe::ParaTexto(valor)));
      vazio = texto.empty();
      break;
    case tcStrOrig:
      texto = dfe::ParaTexto(valor);
      vazio = texto.empty();
      break;
    case tcNumStr:
      texto = std::string(qv::text::Apara(dfe::ParaTexto(valor)));
      // Emptiness is taken before padding, since an empty value with minimum 3 turns into "000"
      // and would no longer look empty.
      vazio = texto.empty();
      texto = PadEsquerda(texto, minimo);
      break;
    case tcEsp:
      texto = valor.IsNull() ? std::string() : std::string(qv::text::Apara(dfe::ParaTexto(valor)));
      vazio = texto.empty();
      if (!qv::text::TodosDigitos(texto)) AdicionarAlerta(ID, TAG, Descricao, kInvalido);
      break;
    case tcInt:
    case tcInt64: {
      std::int64_t v = 0;
      try {
        v = dfe::ParaInt64(valor);
      } catch (const dfe::EConversao&) {
      }
      if (Tipo == tcInt) v = static_cast<std::int32_t>(v);
      texto = PadEsquerda(std::to_string(v), minimo);
      // Zero counts as empty only for an optional field; a required one writes it.
      vazio = v == 0 && ocorrencias == 0;
      break;
    }
    case tcDe2:
    case tcDe3:
    case tcDe4:
    case tcDe5:
    case tcDe6:
    case tcDe7:
    case tcDe8:
    case tcDe10: {
      // The index is the distance from tcDe2, so these enumerators must stay consecutive and in
      // the order of kCasas.
      const int casas = kCasas[static_cast<int>(Tipo) - static_cast<int>(tcDe2)];
      if (!o.SuprimirDecimais) {
        // The separator takes one character, so both limits grow by one: sizes 4 to 15 are checked
        // as 5 to 16.
        ++minimo;
        ++maximo;
      }
      const auto exato = dfe::ParaDecimal(valor);
      if (!exato) {
        texto = std::string("0") + o.DecimalChar + "00";
        vazio = ocorrencias == 0;
        break;
      }
      const dfe::Decimal arredondado = exato->Arredonda(casas);
      const bool negativo = arredondado.Negativo();
      // Padding to casas + 1 guarantees an integer digit: with two places, "5" becomes "005" and
      // splits into "0" and "05".
      const std::string digitos = PadEsquerda(arredondado.Digitos(), casas + 1);
      std::string inteira = digitos.substr(0, digitos.size() - static_cast<std::size_t>(casas));
      const std::string fracao = digitos.substr(digitos.size() - static_cast<std::size_t>(casas));
      const bool zero = digitos.find_first_not_of('0') == std::string::npos;
      if (o.SuprimirDecimais && fracao.find_first_not_of('0') == std::string::npos)
        texto = inteira;
      else
        texto = inteira + o.DecimalChar + fracao;
      texto = PadEsquerda(texto, minimo);
      // The sign goes on after padding so that no zero precedes it: -5 with two places and min 4
      // gives "05.00", then "-05.00". A value that rounds to zero loses its sign.
      if (negativo && !zero) texto = "-" + texto;
      vazio = zero && ocorrencias == 0;
      break;
    }
    case tcDat:
    case tcDatCFe:
    case tcDatVcto:
    case tcDatHor:
    case tcDatHorCFe:
    case tcHor:
    case tcHorCFe: {
      const dfe::TDateTime dt = dfe::ParaDataHora(valor);
      // A zero date part stands for a missing date; for the time-only types a zero time part does.
      const bool semData = dfe::DatePart(dt) == 0;
      const bool semHora = dfe::TimePart(dt) == 0;
      switch (Tipo) {
        case tcDat: texto = dfe::FormatDateTime("yyyy-mm-dd", dt); vazio = semData; break;
        case tcDatCFe: texto = dfe::FormatDateTime("yyyymmdd", dt); vazio = semData; break;
        case tcDatVcto: texto = dfe::FormatDateTime("dd/mm/yyyy", dt); vazio = semData; break;
        case tcDatHor: texto = dfe::FormatDateTime("yyyy-mm-ddThh:nn:ss", dt); vazio = semData; break;
        case tcDatHorCFe: texto = dfe::FormatDateTime("yyyymmddhhnnss", dt); vazio = semData; break;
        case tcHor: texto = dfe::FormatDateTime("hh:nn:ss", dt); vazio = semHora; break;
        default: texto = dfe::FormatDateTime("hhnnss", dt); vazio = semHora; break;
      }
      break;
    }
    case tcBool: {
      bool b = false;
      try {
        b = dfe::ParaBooleano(valor);
      } catch (const std::exception&) {
        // Values that ParaBooleano rejects get a second try as text. The field is never marked
        // empty, so an optional false is still written.
        b = NormalizarBoolStr(valor.AsString()) == "True";
      }
      texto = b ? "true" : "false";
      break;
    }
    case tcDatUSA: texto = valor.AsString(); vazio = texto.empty(); break;
  }

  std::string alerta;
  const int tamanho = Comprimento(texto);
  if (ocorrencias == 1 && vazio && min > 0)
    alerta = kSemValor;
  else if (tamanho < minimo && tamanho > 1)
    alerta = kMenor;
  // Replaces an earlier finding, so a field raises at most one size alert. The comparisons below
  // rely on the message still being bare, before the value is appended.
  if (tamanho > maximo) alerta = kMaior;
  if ((alerta == kMenor || alerta == kMaior) && !vazio) alerta += " [" + texto + "]";
  AdicionarAlerta(ID, TAG, Descricao, alerta);

  // In validation mode even a good field returns null; the alerts are already recorded by now.
  if (o.SomenteValidar) return nullptr;
  // A required empty field still produces its tag, but without the attribute, which is handled
  // later.
  if (vazio) return ocorrencias == 1 ? CriarElemento(TAG) : nullptr;

  auto no = CriarElemento(TAG);
  // Filtering comes after measuring, so the size limits apply to the unfiltered text.
  no->SetContent(ParseTextoXML ? Filtrar(texto, o) : texto);
  if (!Atributo.empty()) {
    // Splits at the first "=" and drops one pair of quotes: versao="1.0" gives versao and 1.0.
    // Text without "=" adds no attribute.
    const auto eq = Atributo.find('=');
    if (eq != std::string::npos) {
      std::string v = std::string(qv::text::Apara(Atributo.substr(eq + 1)));
      if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
      no->SetAttribute(std::string(qv::text::Apara(Atributo.substr(0, eq))), v);
    }
  }
  return no;
}

std::unique_ptr<TXmlNode> TXmlWriter::AdicionarCampoCNPJCPF(const std::string& ID1, const std::string& ID2,
                                                                    const std::string& CNPJCPF, bool obrigatorio,
                                                                    bool PreencheZeros) {
  std::string digitos = qv::text::SemMascaraDocumento(CNPJCPF);
  const std::size_t n = digitos.size();
  using enum TTipoCampo;
  const std::int16_t ocorrencias = obrigatorio ? 1 : 0;
  std::unique_ptr<TXmlNode> no;
  // One to 11 characters select CPF; an empty value or a longer one goes to CNPJ.
  if (n >= 1 && n <= 11) {
    if (PreencheZeros && n != 11) digitos = dfeAuxiliar::PoeZeros(digitos, 11);
    no = AdicionarCampo(tcStr, ID2, "CPF", 0, 11, ocorrencias, dfe::Variant(digitos));
    if (!DFeUtil::ValidarCPF(digitos)) AdicionarAlerta(ID2, "CPF", "CPF", kInvalido);
  } else {
    // An optional empty document is left empty so that AdicionarCampo omits the tag.
    if (PreencheZeros && n != 14 && (obrigatorio || n > 0)) digitos = dfeAuxiliar::PoeZeros(digitos, 14);
    no = AdicionarCampo(tcStr, ID1, "CNPJ", 0, 14, ocorrencias, dfe::Variant(digitos));
    if (!digitos.empty() && !DFeUtil::ValidarCNPJ(digitos)) AdicionarAlerta(ID1, "CNPJ", "CNPJ", kInvalido);
  }
  const std::size_t tam = digitos.size();
  // Other lengths remain when padding is off or the input exceeds 14 characters.
  if (tam != 0 && tam != 11 && tam != 14) AdicionarAlerta(ID1 + "-" + ID2, "CNPJ-CPF", "CNPJ/CPF", kInvalido);
  return no;
}

}  // namespace dfe
