#include "stage/http_library.h"

bool HttpLibrary::FindIn(SharedLibrary& library) { return true JSQ_HTTP_FUNCTIONS(JSQ_FIND_IN); }

const HttpLibrary* HttpLibrary::Open(QString& error) { return OpenOnce<HttpLibrary>(error); }

const HttpLibrary& HttpLibrary::Opened() {
  QString unused;
  return *OpenOnce<HttpLibrary>(unused);
}
