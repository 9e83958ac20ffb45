/*
 * Plays a service that works by files: an upload is checked and stored, a status query turns its
 * protocol into a file name, and a download builds the return file from the stored records. Notes
 * come into being only at a download without scripted codes, so the note page and the
 * services-taken query find nothing before it. Atende holds the mutex for all its operations,
 * ServicosTomados included; Pagina and Eventos take it themselves and so must not be called from
 * inside Atende.
 */
#include "standins/FakeISSBarueri.h"

#include "platform/data/Base64.h"
#include "standins/FakeXmlProprio.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sstream>

namespace qvfakes {

namespace {

namespace x = xmlproprio;

const char* kNsBarueri = "http://www.barueri.sp.gov.br/nfe";

// The content is placed as markup inside the Result element, so callers pass well-formed elements
// with their text already escaped, as Mensagem does.
std::string RespostaBarueri(const std::string& operacao, const std::string& conteudo) {
  return std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                     "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><") +
         operacao + "Response xmlns=\"" + kNsBarueri + "\"><" + operacao + "Result>" + conteudo + "</" + operacao +
         "Result></" + operacao + "Response></soap:Body></soap:Envelope>";
}

std::string Mensagem(const std::string& codigo, const std::string& texto) {
  return "<ListaMensagemRetorno><Codigo>" + codigo + "</Codigo><Mensagem>" + x::Escapar(texto) +
         "</Mensagem></ListaMensagemRetorno>";
}

// Fixed width in bytes, cut or filled with blanks on the right: "E" at width 5 becomes "E" and
// four blanks.
std::string Largura(const std::string& s, std::size_t n) { return s.size() >= n ? s.substr(0, n) : s + std::string(n - s.size(), ' '); }

// Characters of a UTF-8 line.
std::size_t Letras(const std::string& s) {
  // Bytes of the form 10xxxxxx continue a character and are not counted, so "é", two bytes long,
  // counts as one. Record widths are checked in characters for this reason.
  std::size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

}  // namespace

namespace barueri {

// Strips blanks at both ends. A field of blanks only gives an empty string, and has to be caught
// first because substr throws when its start is npos.
std::string Apara(const std::string& s) {
  const auto i = s.find_first_not_of(' ');
  return i == std::string::npos ? std::string() : s.substr(i, s.find_last_not_of(' ') + 1 - i);
}

// Checks the shape only: ten characters, dashes at both separator positions, digits or dashes
// elsewhere. It does not consult the calendar.
bool DataIso(const std::string& s) {
  return s.size() == 10 && s[4] == '-' && s[7] == '-' &&
         std::all_of(s.begin(), s.end(), [](char c) { return c == '-' || std::isdigit(static_cast<unsigned char>(c)); });
}

// The taker's document as the layout writes it: a CNPJ under Cnpj, a CPF under Cpf.
std::string CpfCnpj(const std::string& d) {
  // The length decides: 14 characters make a CNPJ and any other length goes out as a CPF.
  return d.size() == 14 ? "<CpfCnpj><Cnpj>" + d + "</Cnpj></CpfCnpj>" : "<CpfCnpj><Cpf>" + d + "</Cpf></CpfCnpj>";
}

// Works in whole cents, so nothing is rounded: "000000000015050" gives 150.50 and "5" gives 0.05,
// the two-digit remainder keeping its zero. The text must start with a number, or stol throws.
std::string Reais(const std::string& centavos) {
  const long v = std::stol(centavos);
  char b[32];
  std::snprintf(b, sizeof b, "%ld.%02ld", v / 100, v % 100);
  return b;
}

}  // namespace barueri

ServicoISSBarueri::ServicoISSBarueri(std::string inscricao) : inscricao_(std::move(inscricao)) {}

std::vector<std::string> ServicoISSBarueri::Eventos() {
  std::lock_guard l(mutex_);
  return eventos_;
}

std::string ServicoISSBarueri::Atende(const std::string& corpo, const std::string& codigos) {
  x::Doc env = x::Ler(corpo);
  // A body that does not parse leaves the operation null and its name "erro", so that the refusal
  // below still has a name to build its elements from.
  xmlNode* op = x::Primeiro(x::Filho(env ? xmlDocGetRootElement(env.get()) : nullptr, "Body"));
  const std::string nome = op ? reinterpret_cast<const char*>(op->name) : "erro";
  std::lock_guard l(mutex_);
  // Logs the reason before answering, so each refusal made through it shows up in Eventos with the
  // same text the client gets.
  const auto recusa = [&](const std::string& codigo, const std::string& motivo) {
    eventos_.push_back("recusa " + motivo);
    return RespostaBarueri(nome, Mensagem(codigo, motivo));
  };
  if (!op || x::Texto(x::Filho(op, "VersaoSchema")) != "1") return recusa("E1", "Requisicao invalida");
  // The message travels as text inside the envelope and needs a parse of its own. Its root points
  // into this second document, which must live until the answer is built.
  x::Doc d = x::Ler(x::Texto(x::Filho(op, "MensagemXML")));
  xmlNode* m = d ? xmlDocGetRootElement(d.get()) : nullptr;
  // Dispatched ahead of the registration check below, which this message could not pass. The raw
  // body is searched as well as the tree, because a parsed tree no longer shows how the tag was
  // written; the match is exact, down to the two blanks before the declaration.
  if (nome == "ConsultaNFeRecebidaPeriodo") {
    // The operation declares the system's namespace as its default, and its message carries no company data.
    if (!op->ns || !op->nsDef || std::string(reinterpret_cast<const char*>(op->ns->href)) != kNsBarueri ||
        corpo.find("<nfe:ConsultaNFeRecebidaPeriodo  xmlns=\"" + std::string(kNsBarueri) + "\">") == std::string::npos)
      return recusa("E1", "Requisicao invalida");
    return ServicosTomados(m);
  }
  // A message that did not parse is refused here too, so the operations below can rely on its
  // root.
  if (!m || x::Texto(x::Filho(m, "InscricaoMunicipal")) != inscricao_) return recusa("101", "Inscricao nao encontrada");
  if (nome == "NFeLoteEnviarArquivo") {
    const auto bytes = qv::data::base64::Decode(x::Texto(x::Filho(m, "ArquivoRPSBase64")));
    if (!bytes) return recusa("000", "Arquivo fora do Base64");
    // The record table: every record its width, the trailer counting the lines.
    std::istringstream in(*bytes);
    std::vector<std::string> linhas;
    for (std::string l; std::getline(in, l);) {
      // getline splits at LF and leaves the CR at the end of the line, where it is required and
      // then removed. An empty line has no CR and is refused before back() could read it.
      if (l.empty() || l.back() != '\r') return recusa("900", "Registro sem CR LF");
      l.pop_back();
      linhas.push_back(l);
    }
    // Widths are in characters, without CR LF, keyed by the record type in the first column. A
    // line holding only CR LF is looked up as a blank and refused as an unknown type.
    static const std::map<char, std::size_t> larguras = {{'1', 25}, {'2', 1970}, {'3', 18}, {'9', 38}};
    for (const auto& l : linhas) {
      const auto w = larguras.find(l.empty() ? ' ' : l[0]);
      if (w == larguras.end()) return recusa("100", "Tipo de Registro Invalido");
      if (Letras(l) != w->second) return recusa("900", "Tamanho do registro " + l.substr(0, 1) + ": " + std::to_string(Letras(l)));
    }
    // The trailer must come last, and its seven characters after the type hold the count of all
    // lines, header and trailer included: a file with one RPS has three lines and ends in a record
    // starting 90000003. The emptiness test must stay first, as back() needs a line.
    if (linhas.empty() || linhas.back()[0] != '9' || std::stoul(linhas.back().substr(1, 7)) != linhas.size())
      return recusa("401", "Numero de linhas nao confere");
    // One counter gives both names: the first upload is kept as RET1.txt and its sender receives
    // protocol P1.
    const std::string arquivo = "RET" + std::to_string(++protocolo_) + ".txt";
    // The decoded file is kept whole, CR LF included, because the download reads its records
    // again.
    remessas_[arquivo] = *bytes;
    eventos_.push_back("remessa " + x::Texto(x::Filho(m, "NomeArquivoRPS")) + " " + std::to_string(linhas.size()));
    return RespostaBarueri(nome, "<ProtocoloRemessa>P" + std::to_string(protocolo_) + "</ProtocoloRemessa>" +
                                     Mensagem("OK200", "Arquivo recebido"));
  }
  if (nome == "NFeLoteStatusArquivo") {
    // Turns the protocol back into the file name: P1 loses its first letter and becomes RET1.txt.
    // A file that is kept is reported with situation 1 at once, without a waiting state.
    const std::string arquivo = "RET" + x::Texto(x::Filho(m, "ProtocoloRemessa")).substr(1) + ".txt";
    if (!remessas_.count(arquivo)) return recusa("E7", "Protocolo nao encontrado");
    return RespostaBarueri(nome, "<ListaNfeArquivosRPS><DataEnvioArq>2026-01-05T10:31:00</DataEnvioArq><CodigoRemessa>" +
                                     arquivo + "</CodigoRemessa><NomeArqRetorno>" + arquivo +
                                     "</NomeArqRetorno><SituacaoArq>1</SituacaoArq></ListaNfeArquivosRPS>");
  }
  if (nome == "NFeLoteBaixarArquivo") {
    const auto i = remessas_.find(x::Texto(x::Filho(m, "NomeArqRetorno")));
    if (i == remessas_.end()) return recusa("E8", "Arquivo nao encontrado");
    std::istringstream in(i->second);
    std::string retorno;
    // Must be settled before the loop: the first push_back below creates the file's entry, so
    // testing there would number the first RPS only. A download with scripted codes creates no
    // entry, which leaves the numbering to a later one without codes.
    const bool numerar = codigos.empty() && !notas_.count(i->first);
    std::size_t notas = 0;
    for (std::string l; std::getline(in, l);) {
      // Drops the CR that the upload made sure of.
      l.pop_back();
      if (!codigos.empty()) {
        // Every record is echoed as sent, and the codes go right after the last character of the
        // detail records alone.
        retorno += l + (l[0] == '2' ? codigos : "") + "\r\n";
        continue;
      }
      // The returned header is longer than the one sent: blanks follow the remessa's identification.
      if (l[0] == '1') retorno += l + std::string(5, ' ') + "\r\n";
      // Below this point only detail records remain; the sent trailer is dropped and a new one is
      // written after the loop.
      if (l[0] != '2') continue;
      // Numbered at the first download; a second one gives the same notes.
      if (numerar) {
        // The note number is filled with zeros to six digits while the code uses it bare: the
        // seventh note is 000007 with code AUT7. The values follow the order of the fields in
        // Nota, and the offsets count from zero within the detail record.
        const std::string numero = std::to_string(++numeroNota_);
        notas_[i->first].push_back({std::string(6 - numero.size(), '0') + numero, "AUT" + numero,
                                    barueri::Apara(l.substr(15, 10)), barueri::Apara(l.substr(6, 4)), barueri::Apara(l.substr(504, 14)),
                                    barueri::Apara(l.substr(518, 60)), l.substr(463, 15), barueri::Apara(l.substr(970))});
      }
      // Notes were stored in the order of the detail records, so the running count finds each
      // record's own note, at the first download and at later ones.
      const Nota& n = notas_[i->first].at(notas++);
      // The NF-e record: series, number, date and time, code, the RPS's series and number, the taker.
      std::string nf = "2" + Largura("E", 5) + n.numero + "20260105103200" + Largura(n.codigo, 24) + l.substr(6, 4) +
                       l.substr(15, 10) + "1NN" + std::string(8, ' ') + std::string(18, ' ') + l.substr(504, 14) +
                       Largura(l.substr(518, 60), 100);
      retorno += nf + "\r\n";
    }
    // The count adds header and trailer to the notes: three RPS give 5, left-aligned in seven
    // columns.
    retorno += "9" + Largura(std::to_string(notas + 2), 7) + "\r\n";
    return RespostaBarueri(nome, "<ArquivoRPSBase64>" + qv::data::base64::Encode(retorno) + "</ArquivoRPSBase64>" +
                                     Mensagem("OK200", "Arquivo disponivel"));
  }
  return recusa("E9", "Operacao desconhecida");
}


// The three names set the wrapping elements, which differ between the note page and the
// services-taken query; the inside is the same for both. Amounts, RPS, taker and description come
// from the note, while dates, rate and the issuer's address are fixed. It takes no lock, so
// callers hold the mutex while they pass a stored note.
std::string ServicoISSBarueri::NotaXml(const Nota& n, const char* comp, const char* nfe, const char* inf) const {
  return std::string("<") + comp + "><" + nfe + "><" + inf + "><NumeroNfe>" + n.numero + "</NumeroNfe><SerieNfe>E</SerieNfe>" +
         "<CodigoVerificacao>" + n.codigo + "</CodigoVerificacao><DataEmissao>2026-01-05T10:32:00</DataEmissao>" +
         "<ValoresNfe><BaseCalculo>" + barueri::Reais(n.centavos) + "</BaseCalculo><Aliquota>2,00</Aliquota>" +
         "<ValorLiquidoNfe>" + barueri::Reais(n.centavos) + "</ValorLiquidoNfe></ValoresNfe>" +
         "<PrestadorServico><RazaoSocial>Prestadora &amp; Filhos</RazaoSocial><IdentificacaoPrestador>" +
         "<CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj><InscricaoMunicipal>" + inscricao_ +
         "</InscricaoMunicipal></IdentificacaoPrestador><Endereco><Endereco>Av. Central</Endereco>" +
         "<NumeroEndereco>100</NumeroEndereco><Uf>SP</Uf><Cidade>Barueri</Cidade></Endereco></PrestadorServico>" +
         "<DeclaracaoServicoPrestado><InfDeclaracaoServicoPrestado><Competencia>2026-01-01</Competencia><Rps>" +
         "<IdentificacaoRps><Numero>" + n.rps + "</Numero><Serie>" + n.serie + "</Serie></IdentificacaoRps>" +
         "<DataEmissao>2026-01-05T10:30:00</DataEmissao></Rps><ServicoPrestado><CodigoServico>1401</CodigoServico>" +
         "<Discriminacao>" + x::Escapar(n.discriminacao) + "</Discriminacao><IssRetido>2</IssRetido>" +
         "<ValoresServicoPrestado><ValorServicos>" + barueri::Reais(n.centavos) +
         "</ValorServicos></ValoresServicoPrestado></ServicoPrestado><TomadorServico><RazaoSocial>" +
         x::Escapar(n.nome) + "</RazaoSocial><IdentificacaoTomador>" + barueri::CpfCnpj(n.documento) +
         "</IdentificacaoTomador><Contato><Email>a@b.c</Email></Contato></TomadorServico>" +
         "</InfDeclaracaoServicoPrestado></DeclaracaoServicoPrestado></" + inf + "></" + nfe + "></" + comp + ">";
}

// Code and taker's document must both match exactly. A miss answers with HTML instead of XML, so
// the caller has to tell them apart by content. The visit is logged whether or not a note is
// found.
std::string ServicoISSBarueri::Pagina(const std::string& codigo, const std::string& documento) {
  std::lock_guard l(mutex_);
  eventos_.push_back("pagina " + codigo + " " + documento);
  for (const auto& [arquivo, notas] : notas_)
    for (const auto& n : notas)
      if (n.codigo == codigo && n.documento == documento)
        return std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?><ConsultarNfeServPrestadoResposta xmlns=\"") +
               kNsBarueri + "\"><ListaNfeServPrestado>" +
               NotaXml(n, "CompNfeServPrestado", "NfeServPrestado", "InfNfeServPrestado") +
               "</ListaNfeServPrestado></ConsultarNfeServPrestadoResposta>";
  return "<html><body>NF-e nao encontrada</body></html>";
}

// Called under the lock. The message's elements in their order, each at most once and Pagina always; the
// dates both or neither, in the ISO form.
std::string ServicoISSBarueri::ServicosTomados(xmlNode* m) {
  const std::string op = "ConsultaNFeRecebidaPeriodo";
  const auto recusa = [&](const std::string& motivo) {
    eventos_.push_back("recusa " + motivo);
    return RespostaBarueri(op, Mensagem("E2", motivo));
  };
  if (!m || std::string(reinterpret_cast<const char*>(m->name)) != "NFeRecebidaPeriodo" || !m->ns ||
      std::string(reinterpret_cast<const char*>(m->ns->href)) != kNsBarueri)
    return recusa("Mensagem fora do esquema");
  // The allowed elements in their order. The search moves forward only, so optional ones may be
  // skipped, but after DataInicial a CPFCNPJTomador runs off the end and is refused.
  static const char* ordem[] = {"CPFCNPJTomador", "DataInicial", "DataFinal", "CPFCNPJPrestador", "Pagina"};
  std::map<std::string, std::string> valores;
  std::size_t proximo = 0;
  for (xmlNode* c = x::Primeiro(m); c; c = c->next) {
    if (c->type != XML_ELEMENT_NODE) continue;
    const std::string nome = reinterpret_cast<const char*>(c->name);
    while (proximo < std::size(ordem) && nome != ordem[proximo]) ++proximo;
    if (proximo == std::size(ordem)) return recusa("Elemento fora de ordem ou desconhecido: " + nome);
    valores[nome] = x::Texto(c);
    // Stepping past the element just read makes a repeated one fail like one out of order.
    ++proximo;
  }
  // The subscript adds an empty entry when Pagina is absent, so absent and empty are refused
  // alike. The dates are tested with count first, which adds nothing.
  const std::string pagina = valores["Pagina"];
  if (pagina.empty() || !std::all_of(pagina.begin(), pagina.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
    return recusa("Pagina invalida");
  if (valores.count("DataInicial") != valores.count("DataFinal") ||
      (valores.count("DataInicial") && (!barueri::DataIso(valores["DataInicial"]) || !barueri::DataIso(valores["DataFinal"]))))
    return recusa("Periodo invalido");
  // Only the taker's document filters, and without it the notes of all takers are listed. Period
  // and page are validated, and the start date and page logged, but they do not change the list.
  std::string lista;
  for (const auto& [arquivo, notas] : notas_)
    for (const auto& n : notas)
      if (!valores.count("CPFCNPJTomador") || valores["CPFCNPJTomador"] == n.documento)
        lista += NotaXml(n, "CompNfe", "Nfe", "InfNFe");
  eventos_.push_back("tomados " + pagina + (valores.count("DataInicial") ? " " + valores["DataInicial"] : ""));
  return RespostaBarueri(op, "<ListaNfe>" + lista + "</ListaNfe>" + Mensagem("OK200", "Consulta realizada"));
}

}  // namespace qvfakes
