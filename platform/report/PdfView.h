#pragma once

// The view of a finished PDF (a report rendered by the server), on QtPdf: the original bytes are
// kept, so saving writes them unchanged. Zoom stays between 10 % and 300 %. A document opens at
// 110 %, or smaller where its page would not fit the view's width, until the user zooms.
#include <QWidget>

#include <string>

class QBuffer;
class QPdfDocument;
class QPdfView;

namespace report {

class PdfView : public QWidget {
  Q_OBJECT
 public:
  explicit PdfView(QWidget* parent = nullptr);
  ~PdfView() override;

  // False when the bytes are not a PDF QtPdf can open.
  bool Load(QByteArray bytes);
  const QByteArray& Bytes() const { return bytes_; }
  int Zoom() const { return zoom_; }
  void SetZoom(int percent);
  int Page() const;  // 1-based
  int PageCount() const;
  void GoTo(int page);
  // Raises std::runtime_error when the file cannot be written.
  void Save(const std::string& fileName) const;
  // Every page rendered at the printer's resolution; false when the dialog was cancelled.
  bool Print(const std::string& jobTitle, bool showDialog, const std::string& outputFile = {});

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void Refit();

  QByteArray bytes_;
  QBuffer* buffer_ = nullptr;
  QPdfDocument* document_ = nullptr;
  QPdfView* view_ = nullptr;
  int zoom_ = 100;
  int asked_ = 100;  // the zoom set; a narrow view opens the page smaller
  bool fitting_ = false;
};

}  // namespace report
