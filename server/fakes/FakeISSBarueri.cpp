/*
 * Plays a municipal SOAP service whose operations build on each other. An upload is checked and
 * stored as RET<n>.txt with protocol P<n>, the status operation turns that protocol into the file
 * name, and the download builds the return file from the stored bytes. Atende holds one mutex
 * while it dispatches on the operation's element name, and its refusals go through one lambda that
 * also logs them.
 */
#include "server/fakes/FakeISSBarueri.h"

#include "platform/data/Base64.h"
#include "server/fakes/FakeXmlProprio.h"

#include <sstream>

namespace qvfakes {

namespace {

namespace x = xmlproprio;

const char* kNsBarueri = "http://www.barueri.sp.gov.br/nfe";

// The response and result elements take their names from the operation received. The content goes
// in unescaped, so callers pass finished XML with its text already escaped.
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

// Cuts or pads with blanks to exactly n bytes, so fixed-width fields stay aligned: "E" at width 5
// becomes E and four blanks.
std::string Largura(const std::string& s, std::size_t n) { return s.size() >= n ? s.substr(0, n) : s + std::string(n - s.size(), ' '); }

// Characters of a UTF-8 line.
std::size_t Letras(const std::string& s) {
  std::size_t n = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so a two-byte accented
  // letter adds one.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

}  // namespace

ServicoISSBarueri::ServicoISSBarueri(std::string inscricao) : inscricao_(std::move(inscricao)) {}

std::vector<std::string> ServicoISSBarueri::Eventos() {
  std::lock_guard l(mutex_);
  return eventos_;
}

std::string ServicoISSBarueri::Atende(const std::string& corpo, const std::string& codigos) {
  x::Doc env = x::Ler(corpo);
  xmlNode* op = x::Primeiro(x::Filho(env ? xmlDocGetRootElement(env.get()) : nullptr, "Body"));
  // Without an operation element the name becomes "erro", so the refusal below can still build its
  // element names.
  const std::string nome = op ? reinterpret_cast<const char*>(op->name) : "erro";
  std::lock_guard l(mutex_);
  // Writes to eventos_ without locking, so it may only be called once the lock above is held.
  const auto recusa = [&](const std::string& codigo, const std::string& motivo) {
    eventos_.push_back("recusa " + motivo);
    return RespostaBarueri(nome, Mensagem(codigo, motivo));
  };
  if (!op || x::Texto(x::Filho(op, "VersaoSchema")) != "1") return recusa("E1", "Requisicao invalida");
  x::Doc d = x::Ler(x::Texto(x::Filho(op, "MensagemXML")));
  xmlNode* m = d ? xmlDocGetRootElement(d.get()) : nullptr;
  if (!m || x::Texto(x::Filho(m, "InscricaoMunicipal")) != inscricao_) return recusa("101", "Inscricao nao encontrada");
  if (nome == "NFeLoteEnviarArquivo") {
    const auto bytes = qv::data::base64::Decode(x::Texto(x::Filho(m, "ArquivoRPSBase64")));
    if (!bytes) return recusa("000", "Arquivo fora do Base64");
    // The record table: every record its width, the trailer counting the lines.
    std::istringstream in(*bytes);
    std::vector<std::string> linhas;
    for (std::string l; std::getline(in, l);) {
      // getline removes the line feed and leaves the carriage return, so its absence shows a line
      // not ended by CR LF. It is dropped next, so the widths below do not include it.
      if (l.empty() || l.back() != '\r') return recusa("900", "Registro sem CR LF");
      l.pop_back();
      linhas.push_back(l);
    }
    static const std::map<char, std::size_t> larguras = {{'1', 25}, {'2', 1970}, {'3', 18}, {'9', 38}};
    for (const auto& l : linhas) {
      // An empty line is looked up as a blank, which is not in the table, and is refused. That is
      // why the first character of the last line can be read below.
      const auto w = larguras.find(l.empty() ? ' ' : l[0]);
      if (w == larguras.end()) return recusa("100", "Tipo de Registro Invalido");
      if (Letras(l) != w->second) return recusa("900", "Tamanho do registro " + l.substr(0, 1) + ": " + std::to_string(Letras(l)));
    }
    // The emptiness test must come first, since back() needs an element. The seven characters
    // after the 9 count every line, the trailer included: a header, one detail and the trailer
    // make 3.
    if (linhas.empty() || linhas.back()[0] != '9' || std::stoul(linhas.back().substr(1, 7)) != linhas.size())
      return recusa("401", "Numero de linhas nao confere");
    // File name and protocol share this number, RET1.txt with P1, which lets the status operation
    // derive one from the other.
    const std::string arquivo = "RET" + std::to_string(++protocolo_) + ".txt";
    remessas_[arquivo] = *bytes;
    eventos_.push_back("remessa " + x::Texto(x::Filho(m, "NomeArquivoRPS")) + " " + std::to_string(linhas.size()));
    return RespostaBarueri(nome, "<ProtocoloRemessa>P" + std::to_string(protocolo_) + "</ProtocoloRemessa>" +
                                     Mensagem("OK200", "Arquivo recebido"));
  }
  if (nome == "NFeLoteStatusArquivo") {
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
    std::string retorno, cabecalho;
    int notas = 0;
    for (std::string l; std::getline(in, l);) {
      // Drops the carriage return. The upload accepted only lines that end in one, so there is
      // always a character to remove.
      l.pop_back();
      if (l[0] == '1') cabecalho = l;
      // With scripted codes the records go back as sent, the codes following only those of type 2,
      // and the NF-e records below are not built.
      if (!codigos.empty()) {
        retorno += l + (l[0] == '2' ? codigos : "") + "\r\n";
        continue;
      }
      // The returned header is longer than the one sent: blanks follow the remessa's identification.
      if (l[0] == '1') retorno += l + std::string(5, ' ') + "\r\n";
      if (l[0] != '2') continue;
      ++notas;
      // The NF-e record: series, number, date and time, code, the RPS's series and number, the taker.
      const std::string numero = std::to_string(notas);
      // Positions are zero-based and match the 1970-wide detail record: the series is 4 long at 6,
      // the number 10 long at 15. The note number is filled with zeros to six digits, so 7 becomes
      // 000007.
      std::string nf = "2" + Largura("E", 5) + std::string(6 - numero.size(), '0') + numero + "20260105103200" +
                       Largura("AUT" + numero, 24) + l.substr(6, 4) + l.substr(15, 10) + "1NN" + std::string(8, ' ') +
                       std::string(18, ' ') + l.substr(504, 14) + Largura(l.substr(518, 60), 100);
      retorno += nf + "\r\n";
    }
    // Two is added for the header and this trailer: three accepted notes give 5, followed by
    // blanks up to seven characters.
    retorno += "9" + Largura(std::to_string(notas + 2), 7) + "\r\n";
    return RespostaBarueri(nome, "<ArquivoRPSBase64>" + qv::data::base64::Encode(retorno) + "</ArquivoRPSBase64>" +
                                     Mensagem("OK200", "Arquivo disponivel"));
  }
  return recusa("E9", "Operacao desconhecida");
}

}  // namespace qvfakes
